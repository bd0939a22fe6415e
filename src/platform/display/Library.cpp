/*
 * Finds embedded art by name and makes display objects from it. The catalogue is built at the
 * first lookup from the embedded shape, bitmap and clip files. Pictures are entered complete, but
 * a clip stays an XML element until GetClip first asks for it, merges in what it extends, reads it
 * and keeps the definition. CreateObjectByName looks among the clips, then among the pictures; for
 * a clip, Instantiate chooses between a registered factory and a plain Clip.
 */
#include "platform/display/Library.h"

#include <map>
#include <stdexcept>

#include "platform/Embedded.h"
#include "platform/Numbers.h"
#include "platform/Records.h"
#include "platform/Xml.h"
#include "platform/display/ArtXml.h"
#include "platform/display/ClipDef.h"
#include "platform/display/ClipReader.h"
#include "platform/display/Picture.h"

namespace {

// The transparent comparison allows lookup by string_view without building a string. Map entries
// also stay in place when others are added, so references and pointers handed out by Library
// remain good.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

// A clip as it was found, with its definition once that has been read. `file` is only a view and
// `element` only a handle: the text and the parsed document behind them must live as long as the
// entry.
struct ClipSource {
    std::string_view file;
    pugi::xml_node element;
    std::unique_ptr<ClipDef> definition{};
    bool bBeingRead = false;
};

std::string Quoted(std::string_view name) {
    return '"' + std::string(name) + '"';
}

// The names of all embedded art, and where to find it.
class Catalogue {
public:
    // Built on the first call. The constructor must not lead back here, because the static is not
    // ready until it returns.
    static Catalogue& Get() {
        static Catalogue catalogue;
        return catalogue;
    }

    ByName<PictureDef> pictures;
    ByName<ClipSource> clips;

    void AddClips(std::string_view file, std::string_view xml) {
        // The document is kept for good, since the elements stored below point into it.
        m_documents.push_back(ParseXml(xml, file));
        for (const pugi::xml_node element : m_documents.back()->document_element().children()) {
            const std::string name = element.attribute("name").value();
            // Comes before emplace, which would silently keep the earlier clip if the name were
            // taken.
            Claim(file, name);
            clips.emplace(name, ClipSource{file, element});
        }
    }

private:
    Catalogue() {
        for (const std::string_view file : Embedded::List("")) {
            if (file.ends_with(".shapes")) AddShapes(file);
            if (file.ends_with(".index")) AddBitmaps(file);
            if (file.ends_with(".clips")) AddClips(file, Embedded::Get(file));
        }
    }

    static Rect RectAt(const std::vector<std::string_view>& fields, std::size_t first) {
        // A missing field or a bad number throws here rather than passing for zero.
        const auto number = [&](std::size_t i) { return ParseNumber(fields.at(first + i)).value(); };
        return {number(0), number(1), number(2), number(3)};
    }

    // Each shape is two records: "name kind bounds canvas" with the image, and "pivot" with the coverage.
    void AddShapes(std::string_view file) {
        // TakeRecord moves `data` past what it has read, which is what ends the loop. The image
        // must be taken before the coverage, as they lie in that order.
        for (std::string_view data = Embedded::Get(file); !data.empty();) {
            const Record image = TakeRecord(data);
            const Record coverage = TakeRecord(data);
            const auto fields = Words(image.header);
            const auto pivot = Words(coverage.header);
            Add(file, {.name = std::string(fields.at(0)),
                       .kind = fields.at(1) == "vector" ? PictureDef::Kind::Vector : PictureDef::Kind::Bitmap,
                       .bounds = RectAt(fields, 2),
                       .canvas = RectAt(fields, 6),
                       .pivot = {ParseNumber(pivot.at(0)).value(), ParseNumber(pivot.at(1)).value()},
                       .image = image.bytes,
                       .coverage = coverage.bytes,
                       .marks = {}});
        }
    }

    // Each line is "name file bounds", then any marks as "x,y".
    void AddBitmaps(std::string_view file) {
        for (const std::string_view line : Split(Trim(Embedded::Get(file)), '\n')) {
            const auto fields = Words(line);
            const Rect bounds = RectAt(fields, 2);
            const std::string_view image = Embedded::Get("bitmap/" + std::string(fields[1]));
            std::vector<Vec2> marks;
            // Fields 0 to 5 are the name, the file and the four bounds. Each mark then takes two
            // fields, so a line of 10 fields has two marks.
            for (std::size_t i = 6; i + 1 < fields.size(); i += 2)
                marks.push_back({ParseNumber(fields[i]).value(), ParseNumber(fields[i + 1]).value()});
            Add(file,
                {std::string(fields[0]), PictureDef::Kind::Bitmap, bounds, bounds, {}, image, {}, marks});
        }
    }

    void Add(std::string_view file, const PictureDef& picture) {
        Claim(file, picture.name);
        pictures.emplace(picture.name, picture);
    }

    // Shapes and clips share one set of names.
    void Claim(std::string_view file, const std::string& name) {
        // emplace leaves an existing entry untouched and returns it, which lets the message name
        // both files.
        const auto [claim, bNew] = m_files.emplace(name, file);
        if (bNew) return;
        throw std::runtime_error(std::string(file) + ": " + Quoted(name) + " is also in " +
                                 std::string(claim->second));
    }

    std::vector<XmlDocument> m_documents;
    ByName<std::string_view> m_files;
};

// Held inside a function so that classes can be registered during static initialisation, whatever
// the order of the source files.
ByName<Library::Factory>& Factories() {
    static ByName<Library::Factory> factories;
    return factories;
}

ClipSource& SourceOf(std::string_view name) {
    const auto source = Catalogue::Get().clips.find(name);
    if (source == Catalogue::Get().clips.end()) throw std::runtime_error("Unknown clip " + Quoted(name));
    return source->second;
}

// Copies the element into the document, with everything that it extends merged in.
pugi::xml_node Flatten(pugi::xml_node element, pugi::xml_document& document, int depth = 0) {
    constexpr int MAX_DEPTH = 16;
    if (!element.attribute("extends")) return document.append_copy(element);
    // A circle of `extends` never reaches an element without one, so the depth stops it. A chain
    // of up to 17 links passes; a longer one gets the same message.
    if (depth > MAX_DEPTH) throw std::runtime_error("it extends itself");
    // The recursion goes to the furthest ancestor first and copies that. The descendants are
    // merged in on the way back: if C extends B and B extends A, A is copied, then B is merged,
    // then C. The catalogue's own elements serve again for other clips, so only the copy may be
    // changed.
    const pugi::xml_node base =
        Flatten(SourceOf(ArtXml::Text(element, "extends")).element, document, depth + 1);
    ClipReader::Extend(base, element);
    return base;
}

}  // namespace

bool Library::HasClip(std::string_view name) {
    return Catalogue::Get().clips.contains(name);
}

const ClipDef& Library::GetClip(std::string_view name) {
    ClipSource& source = SourceOf(name);
    if (source.definition) return *source.definition;
    try {
        // The flag is still set if reading this clip has led back to it, so the nested call fails
        // instead of recursing without end. After a successful read the flag no longer matters,
        // because the finished definition is returned above.
        if (source.bBeingRead) throw std::runtime_error("it contains itself");
        source.bBeingRead = true;
        // This document is gone when the block ends, so the definition must not keep nodes from
        // it.
        pugi::xml_document flattened;
        source.definition = ClipReader::Read(Flatten(source.element, flattened));
    } catch (const std::runtime_error& error) {
        // Cleared so that a later call tries again and reports the real error, not a false
        // "contains itself". Each enclosing GetClip that the error passes through puts its own
        // file and clip name in front.
        source.bBeingRead = false;
        throw std::runtime_error(std::string(source.file) + ": clip " + Quoted(name) + ": " + error.what());
    }
    return *source.definition;
}

const PictureDef* Library::FindPicture(std::string_view name) {
    const auto picture = Catalogue::Get().pictures.find(name);
    return picture == Catalogue::Get().pictures.end() ? nullptr : &picture->second;
}

const PictureDef& Library::GetPicture(std::string_view name) {
    if (const PictureDef* picture = FindPicture(name)) return *picture;
    throw std::runtime_error("Unknown shape " + Quoted(name));
}

std::vector<std::string> Library::ClipNames() {
    std::vector<std::string> names;
    for (const auto& [name, source] : Catalogue::Get().clips) {
        // A `rig` is left out of this list, though it can still be looked up by name or extended.
        if (source.element.name() != std::string_view("rig")) names.push_back(name);
    }
    return names;
}

std::vector<std::string> Library::BitmapNames() {
    std::vector<std::string> names;
    for (const auto& [name, picture] : Catalogue::Get().pictures) {
        if (picture.kind == PictureDef::Kind::Bitmap) names.push_back(name);
    }
    return names;
}

void Library::AddClips(std::string_view file, std::string_view xml) {
    Catalogue::Get().AddClips(file, xml);
}

std::shared_ptr<Clip> Library::Instantiate(const ClipDef& definition) {
    // A factory registered under the clip's own name wins over its class. Without either, the clip
    // is a plain Clip; a class that is named but not registered is an error.
    auto factory = Factories().find(definition.name);
    if (factory == Factories().end()) {
        if (definition.className.empty()) return std::make_shared<Clip>(definition);
        factory = Factories().find(definition.className);
    }
    if (factory == Factories().end()) {
        throw std::runtime_error("Clip " + Quoted(definition.name) + " has the unknown class " +
                                 Quoted(definition.className));
    }
    return factory->second(definition);
}

void Library::RegisterClass(std::string name, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(name)] = std::move(factory);
}

std::shared_ptr<DisplayObject> Library::CreateObjectByName(std::string_view name) {
    if (HasClip(name)) return Instantiate(GetClip(name));
    if (const PictureDef* picture = FindPicture(name)) return std::make_shared<Picture>(*picture);
    throw std::runtime_error("Unknown class " + Quoted(name));
}

void Library::ThrowWrongClass(std::string_view name) {
    throw std::runtime_error(Quoted(name) +
                             " is not of the class that the game needs; check its `class` attribute");
}
