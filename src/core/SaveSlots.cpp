#include "core/SaveSlots.h"

#include "core/SaveRecord.h"
#include "core/gGameData.h"
#include "platform/Store.h"

namespace {

std::string SlotName(int slot) {
    if (slot < 0 || slot >= NUM_SAVE_SLOTS) throw std::out_of_range("No save slot " + std::to_string(slot));
    return "vrBrondel" + std::to_string(slot);
}

Store& OpenSlot(int slot) {
    return Store::Open(SlotName(slot));
}

SaveSlots::LoadResult ResultOf(Store::Trouble trouble) {
    switch (trouble) {
    case Store::Trouble::SetAside: return SaveSlots::LoadResult::Damaged;
    case Store::Trouble::LeftInPlace: return SaveSlots::LoadResult::DamagedLeftInPlace;
    case Store::Trouble::Unreadable: return SaveSlots::LoadResult::Unreadable;
    case Store::Trouble::NotRead: return SaveSlots::LoadResult::NotRead;
    case Store::Trouble::None: break;
    }
    return SaveSlots::LoadResult::Empty;
}

// Marks the slot as used or as empty; if that does not reach the disk, it stays as it was.
WriteFault MarkUsed(Store& store, bool bUsed) {
    nlohmann::json before = store.Data();
    store.Data()[SaveRecord::SAVED_KEY] = bUsed;
    const WriteFault fault = store.Flush();
    if (fault != WriteFault::None) store.Data() = std::move(before);
    return fault;
}

// Whether a record makes a sound profile once it is marked used; the record itself is left as it is.
bool IsSoundOnceUsed(const nlohmann::json& record) {
    try {
        (void)SaveRecord::HoldsProfile(record);
        nlohmann::json used = record;
        used[SaveRecord::SAVED_KEY] = true;
        gGameData scratch;
        SaveRecord::Read(used, scratch);
        return true;
    } catch (const DamagedSave&) {
        return false;
    }
}

constexpr const char* REPAIR_STORE = "recover";
constexpr const char* REPAIR_KEY = "bRecover";

// The record says that the repair has run only by this one value.
bool IsRecordedDone(const nlohmann::json& record) {
    return record.contains(REPAIR_KEY) && record.at(REPAIR_KEY).is_boolean() && record.at(REPAIR_KEY) == true;
}

// Lands the record that the repair has run. Until it has, the store says false, which only a run that has
// begun the repair and left it for later does.
WriteFault RecordRepair(Store& repair) {
    repair.Data()[REPAIR_KEY] = true;
    const WriteFault fault = repair.Flush();
    if (fault != WriteFault::None) repair.Data()[REPAIR_KEY] = false;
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
    return ResultOf(store.TakeTroubleReport());
}

SaveSlots::LoadResult SaveSlots::TakeTroubleOfReadSlot(int slot) {
    Store* store = Stores::Get().Opened(SlotName(slot));
    return store ? ResultOf(store->TakeTroubleReport()) : LoadResult::Empty;
}

Store::Trouble SaveSlots::TakeRepairTrouble() {
    return Store::Open(REPAIR_STORE).TakeTroubleReport();
}

WriteFault SaveSlots::WhyNotRead(int slot) {
    return OpenSlot(slot).ReadFault();
}

bool SaveSlots::IsLeftAlone(int slot) {
    return OpenSlot(slot).IsLeftAlone();
}

WriteFault SaveSlots::Save(const gGameData& profile) {
    Store& store = OpenSlot(profile.SaveSlot);
    store.Data() = SaveRecord::Write(profile);
    return store.Flush();
}

// A repair that this run had to leave for a later start would bring back the game that the player clears
// now, so it is recorded as done first: the player's choice outweighs what it had left to bring back.
WriteFault SaveSlots::Clear(int slot) {
    Store& repair = Store::Open(REPAIR_STORE);
    if (repair.Data().value(REPAIR_KEY, nlohmann::json()) == false) {
        const WriteFault fault = RecordRepair(repair);
        if (fault != WriteFault::None && fault != WriteFault::Known) return fault;
    }
    return MarkUsed(OpenSlot(slot), false);
}

// The repair counts as done only once every slot has been brought back and the record of it has landed. Each
// step can be taken again with the same result, so a run killed at any moment leaves it whole, or for the
// next start to do over; and a slot is checked before the repair writes it, so that one that is damaged is
// kept as it was found.
void SaveSlots::RepairOnce() {
    Store& repair = Store::Open(REPAIR_STORE);
    if (IsRecordedDone(repair.Data())) return;
    // One that could not be read this time may say either, so the repair waits for a start that can read it.
    if (repair.ReadFault() != WriteFault::None) return;
    // Only the repair writes its record, and only to say that it has run, so one that is there and says
    // anything else is damaged; and being there at all, it shows that the repair has run. So does one that a
    // start has kept as damaged, which may have ended before the new record landed, and which did not tell it
    // then. Running the repair again would bring back the games that the player has cleared since.
    // Whether one was kept could not be found out, so the repair waits for that too, as one that has begun.
    const std::optional<bool> bSetAside = repair.WasThere() ? true : repair.WasSetAsideBefore();
    if (!bSetAside) {
        repair.Data()[REPAIR_KEY] = false;
        return;
    }
    if (*bSetAside) {
        if (!repair.IsLeftAlone()) repair.SetAside();
        repair.Data()[REPAIR_KEY] = true;
        (void)repair.Flush();
        return;
    }
    repair.Data()[REPAIR_KEY] = false;

    std::vector<Store*> cleared;
    for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
        Store& store = OpenSlot(slot);
        // A slot that could not be read, or may not be, might hold a cleared game: the repair waits for it.
        if (store.IsLeftAlone()) return;
        const nlohmann::json& record = store.Data();
        if (!record.contains(SaveRecord::SAVED_KEY) || record[SaveRecord::SAVED_KEY] == true) continue;
        if (IsSoundOnceUsed(record)) {
            cleared.push_back(&store);
        } else {
            store.SetAside();
        }
    }
    for (Store* store : cleared) {
        if (MarkUsed(*store, true) != WriteFault::None) return;
    }
    (void)RecordRepair(repair);
}
