#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Clip;
class DisplayObject;
struct ClipDef;
struct PictureDef;

// All the embedded art, by name. A clip is made as the C++ class registered under the clip's own name, or
// else under the name in its `class` attribute, or else as a plain Clip. A shape or bitmap is made as a
// Picture. Definitions are read on first use and shared by their instances.
class Library {
public:
    using Factory = std::function<std::shared_ptr<Clip>(const ClipDef&)>;

    // A name that is unknown, or whose object is no T, is an error that names it.
    template <class T = DisplayObject>
    static std::shared_ptr<T> Create(std::string_view name) {
        auto object = std::dynamic_pointer_cast<T>(CreateObjectByName(name));
        if (!object) ThrowWrongClass(name);
        return object;
    }

    static bool HasClip(std::string_view name);
    static const ClipDef& GetClip(std::string_view name);
    static const PictureDef* FindPicture(std::string_view name);
    static const PictureDef& GetPicture(std::string_view name);

    static std::vector<std::string> ClipNames();
    static std::vector<std::string> BitmapNames();

    // For tests: makes the clips of one more file known, for the rest of the run. Its name must outlive that.
    static void AddClips(std::string_view file, std::string_view xml);

    static std::shared_ptr<Clip> Instantiate(const ClipDef& definition);
    static void RegisterClass(std::string name, Factory factory);

private:
    static std::shared_ptr<DisplayObject> CreateObjectByName(std::string_view name);
    [[noreturn]] static void ThrowWrongClass(std::string_view name);
};

// Ties a name in the art to a C++ class. Define one at namespace scope in the class's source file:
//     const ClipClass<gButton> registration("gButton");
// The class is constructed from the definition if it can be (`using Clip::Clip;`), and else from nothing.
template <class T>
struct ClipClass {
    explicit ClipClass(std::string name) {
        Library::RegisterClass(std::move(name), []([[maybe_unused]] const ClipDef& definition) {
            if constexpr (std::is_constructible_v<T, const ClipDef&>) {
                return std::make_shared<T>(definition);
            } else {
                return std::make_shared<T>();
            }
        });
    }
};
