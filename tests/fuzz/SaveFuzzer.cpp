// Feeds the readers of local and online saves with libFuzzer. A save may be refused, but one that is accepted
// must give a profile that the game can use and save again. See docs/architecture.md for how to run it.
#include <cstdlib>

#include "core/Application.h"
#include "core/IGame.h"
#include "core/SaveRecord.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/Deflate.h"
#include "platform/Store.h"
#include "platform/TempFolder.h"

namespace {

void UseRecord(const nlohmann::json& record) {
    if (!SaveRecord::HoldsProfile(record)) return;
    gGameData profile;
    SaveRecord::Read(record, profile);
    profile.UpdateTowerDescs();
    profile.UpdateGeneralUpgrade();
    profile.CountTotalStars();

    gGameData again;
    try {
        SaveRecord::Read(SaveRecord::Write(profile), again);
        profile.ResetUpgrades(false);
        SaveRecord::Read(SaveRecord::Write(profile), again);
    } catch (const DamagedSave&) {
        std::abort();
    }
}

template <class Call>
void MayRefuse(const Call& call) {
    try {
        call();
    } catch (const DamagedSave&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The readers check names against the game's tables.
    static const TempFolder stores;
    static const Application game(stores.Path(), Application::Start::Blank);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
#if FUZZ_ONLINE
    // As the text that arrives, as the compressed bytes in it, and as what those inflate to.
    MayRefuse([&] { UseRecord(SaveRecord::Decode(input)); });
    MayRefuse([&] { UseRecord(SaveRecord::Decode(SaveRecord::BytesToString(input))); });
    MayRefuse([&] { UseRecord(SaveRecord::Decode(SaveRecord::BytesToString(Deflate(input)))); });
#else
    if (const auto record = ParseJsonObject(input)) MayRefuse([&] { UseRecord(*record); });
#endif
    return 0;
}
