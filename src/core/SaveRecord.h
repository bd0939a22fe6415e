#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

class gGameData;

// Says what is wrong with a saved game.
class DamagedSave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format of a saved game: one record of named values, which is the content of a local slot's store and,
// encoded as text, of an online slot. A record comes from outside and its values end up as indices and class
// names, so reading checks the type and range of every one.
class SaveRecord {
public:
    SaveRecord() = delete;

    // The key that marks a slot as used. Clearing a slot only sets it to false.
    static constexpr const char* SAVED_KEY = "bSaved";

    static nlohmann::json Write(const gGameData& profile);
    // False for an empty or cleared slot. Throws DamagedSave if the record does not say.
    static bool HoldsProfile(const nlohmann::json& record);
    // Replaces all that a profile saves, or throws DamagedSave and changes nothing.
    static void Read(const nlohmann::json& record, gGameData& profile);

    // The record as JSON, compressed with raw DEFLATE and written in hex.
    static std::string Encode(const nlohmann::json& record);
    // Throws DamagedSave, also for anything far larger or deeper than a record.
    static nlohmann::json Decode(std::string_view text);

    // Two lowercase hex digits a byte, the low one first.
    static std::string BytesToString(std::string_view bytes);
    // Throws DamagedSave for any other text.
    static std::string StringToBytes(std::string_view text);
};
