#include "core/SaveSlots.h"

#include "core/SaveRecord.h"
#include "core/gGameData.h"
#include "platform/Store.h"

namespace {

Store& OpenSlot(int slot) {
    if (slot < 0 || slot >= NUM_SAVE_SLOTS) throw std::out_of_range("No save slot " + std::to_string(slot));
    return Store::Open("vrBrondel" + std::to_string(slot));
}

// Marks the slot as used or as empty; if that does not reach the disk, it stays as it was.
WriteFault MarkUsed(Store& store, bool bUsed) {
    nlohmann::json before = store.Data();
    store.Data()[SaveRecord::SAVED_KEY] = bUsed;
    const WriteFault fault = store.Flush();
    if (fault != WriteFault::None) store.Data() = std::move(before);
    return fault;
}

}  // namespace

SaveSlots::LoadResult SaveSlots::Load(int slot, gGameData& profile) {
    Store& store = OpenSlot(slot);
    try {
        if (SaveRecord::HoldsProfile(store.Data())) {
            SaveRecord::Read(store.Data(), profile);
            profile.SaveSlot = slot;
            profile.bOnlineSlot = false;
            return LoadResult::Loaded;
        }
    } catch (const DamagedSave&) {
        store.SetAside();
    }
    switch (store.TakeTroubleReport()) {
    case Store::Trouble::SetAside: return LoadResult::Damaged;
    case Store::Trouble::LeftInPlace: return LoadResult::DamagedLeftInPlace;
    case Store::Trouble::Unreadable: return LoadResult::Unreadable;
    case Store::Trouble::NotRead: return LoadResult::NotRead;
    case Store::Trouble::None: break;
    }
    return LoadResult::Empty;
}

WriteFault SaveSlots::WhyNotRead(int slot) {
    return OpenSlot(slot).ReadFault();
}

WriteFault SaveSlots::Save(const gGameData& profile) {
    Store& store = OpenSlot(profile.SaveSlot);
    store.Data() = SaveRecord::Write(profile);
    return store.Flush();
}

WriteFault SaveSlots::Clear(int slot) {
    return MarkUsed(OpenSlot(slot), false);
}

void SaveSlots::RepairOnce() {
    Store& repair = Store::Open("recover");
    // Only the repair writes this file, so one that was there, however damaged, shows that it has run;
    // running it again would bring back the games that the player has deleted since.
    const bool bRan = repair.TakeTroubleReport() != Store::Trouble::None;
    nlohmann::json& bDone = repair.Data()["bRecover"];
    if (bDone == true) return;
    bDone = true;
    // A repair that cannot be remembered would bring cleared slots back at every start.
    if (repair.Flush() != WriteFault::None || bRan) return;

    for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
        Store& store = OpenSlot(slot);
        if (store.Data().contains(SaveRecord::SAVED_KEY)) (void)MarkUsed(store, true);
    }
}
