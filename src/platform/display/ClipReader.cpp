/*
 * Turns a clip element into a ClipDef. Each bone, part and text adds a joint to a skeleton, and
 * parts and texts also add a part that remembers its joint; a part with contents of its own is
 * read by a nested reader into an inner clip. Once all joints are in, they are connected, the
 * reaches are added and the timeline is worked out from the finished skeleton. Extend is the step
 * before this: it merges an extending element into its base, so that Read sees one complete
 * element.
 */
#include "platform/display/ClipReader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Numbers.h"
#include "platform/display/ArtXml.h"
#include "platform/display/ClipDef.h"
#include "platform/display/Library.h"
#include "platform/display/Picture.h"
#include "platform/display/Skeleton.h"

using namespace ArtXml;

namespace {

// Ends in a space because the two lists below are appended to it directly. The words before, after
// and replace are only instructions to Extend, but merging leaves them on the elements, so they
// have to be allowed here.
const std::string JOINT_ATTRIBUTES = "name parent x y rot scale sx sy alpha show before after replace ";
const std::string PART_ATTRIBUTES =
    JOINT_ATTRIBUTES + "shape clip class tint size bounds optional mouse hit mask pose play";
const std::string TEXT_ATTRIBUTES =
    JOINT_ATTRIBUTES +
    "width height size color font align valign wrap underline leading outline shadow mouse";

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    for (auto at = result.find(from); at != result.npos; at = result.find(from, at + to.size())) {
        result.replace(at, from.size(), to);
    }
    return result;
}

bool IsSection(pugi::xml_node element) {
    return element.name() == std::string_view("section");
}

// Sections go by their labels and everything else by its name.
pugi::xml_node FindNamesake(pugi::xml_node parent, pugi::xml_node element) {
    const char* key = IsSection(element) ? "label" : "name";
    // An element without a key matches nothing, so Extend adds it as a new one.
    if (!element.attribute(key)) return {};
    return parent.find_child_by_attribute(key, element.attribute(key).value());
}

// `request` holds the wish and `element` is the merged node that moves. If both attributes are
// given, `before` wins. The neighbour may be one that the same extension added earlier.
void MoveWhereAsked(pugi::xml_node element, pugi::xml_node request) {
    const bool bBefore = request.attribute("before");
    if (!bBefore && !request.attribute("after")) return;
    const char* neighbourName = request.attribute(bBefore ? "before" : "after").value();
    pugi::xml_node parent = element.parent();
    const pugi::xml_node neighbour =
        parent.find_child_by_attribute(IsSection(element) ? "label" : "name", neighbourName);
    if (!neighbour)
        throw std::runtime_error(std::string("nothing named \"") + neighbourName + "\" to stand by");
    bBefore ? parent.insert_move_before(element, neighbour) : parent.insert_move_after(element, neighbour);
}

ClipDef::Text ReadText(pugi::xml_node element) {
    TextFormat format;
    format.size = Number(element, "size", format.size);
    format.color = Color(element, "color").value_or(format.color);
    if (element.attribute("font")) {
        // The choice's index is cast to the enumeration, here and for the alignments below, so the
        // words must stay in the order of the enumerators.
        format.font = static_cast<FontStyle>(Choice(element, "font", {"regular", "bold", "black", "italic"}));
    }
    format.align = static_cast<TextAlign>(Choice(element, "align", {"left", "center", "right"}));
    format.verticalAlign = static_cast<VerticalAlign>(Choice(element, "valign", {"top", "middle"}));
    format.bWordWrap = element.attribute("wrap").as_bool();
    format.bUnderline = element.attribute("underline").as_bool();
    format.lineHeight = Number(element, "leading", format.lineHeight);
    format.outline = Color(element, "outline");
    format.shadow = Color(element, "shadow");

    // The file's own line breaks and indents are only white space.
    std::string text;
    for (const std::string_view line : Split(Trim(element.child_value()), '\n')) {
        // Lines are joined by one space, except at the start and after a written \n, where a space
        // would indent the next line. The written \n becomes a real line break only in the return
        // below.
        text += (text.empty() || text.ends_with("\\n") ? "" : " ") + std::string(Trim(line));
    }
    return {format, {Number(element, "width", 0), Number(element, "height", 0)}, Replaced(text, "\\n", "\n")};
}

// "label", "label offset" or "offset", in a part's `pose` or `play`.
std::optional<ClipDef::Cue> ReadCue(pugi::xml_node element, const ClipDef& clip) {
    // If both attributes are there, `play` is the one that is read.
    const bool bPlays = element.attribute("play");
    if (!bPlays && !element.attribute("pose")) return std::nullopt;

    // A label sets the frame and a number adds to it. With "walk" at frame 10, "walk 3" gives 13;
    // "3" alone gives 4, as counting starts from frame 1. A number after a label is therefore an
    // offset, while one before it is lost.
    int frame = 1;
    for (const std::string_view word : Words(Text(element, bPlays ? "play" : "pose"))) {
        const auto label = std::ranges::find(clip.labels, word, &FrameLabel::name);
        if (label != clip.labels.end()) {
            frame = label->frame;
        } else if (const auto offset = ParseNumber(word)) {
            frame += ToInt(*offset);
        } else {
            throw std::runtime_error(clip.name + " has no label \"" + std::string(word) + '"');
        }
    }
    if (frame < 1 || frame > std::ssize(clip.frames))
        throw std::runtime_error(clip.name + " has no such frame");
    return ClipDef::Cue{frame, bPlays};
}

// Reads the parts of one clip: a whole <clip>, or a <part> that holds others.
class PartsReader {
public:
    // `origin` is where the clip lies in the coordinates that the file is written in.
    PartsReader(std::string name, std::string_view skin, Vec2 origin) : m_skin(skin), m_origin(origin) {
        m_clip->name = std::move(name);
    }

    // Good for one call, as it hands over the clip that it has been filling.
    std::unique_ptr<ClipDef> Read(pugi::xml_node element) {
        m_clip->className = Text(element, "class");
        // The element's own shape or clip becomes the first, nameless part, on a joint with
        // default values. The joint index and the part are added together to keep the two lists
        // parallel.
        if (const auto content = ContentOf(element)) {
            m_partJoints.push_back(m_skeleton.Add(Skeleton::Joint{}));
            m_clip->parts.emplace_back().content = *content;
        }
        for (const pugi::xml_node child : element.children()) ReadChild(child);

        m_skeleton.Connect();
        // Read after all the children, so an <ik> may name joints that stand behind it in the
        // file. ReadChild passes over these elements for that reason, and over sections, which
        // belong to the timeline.
        for (const pugi::xml_node reach : element.children("ik")) {
            AllowOnly(reach, "name upper lower end target bend");
            const auto joint = [&](const char* role) { return m_skeleton.IndexOf(Text(reach, role)); };
            m_skeleton.Add(
                {joint("upper"), joint("lower"), joint("end"), joint("target"), Number(reach, "bend", 1)});
        }
        ClipReader::ReadTimeline(element, m_skeleton, m_partJoints, *m_clip);
        return std::move(m_clip);
    }

private:
    using Content = decltype(ClipDef::Part::content);

    // With the skin "red", "arm_$" becomes "arm_red".
    std::string Skinned(pugi::xml_node element, const char* attribute) const {
        return Replaced(Text(element, attribute), "$", m_skin);
    }

    std::optional<Content> ContentOf(pugi::xml_node element) const {
        // `clip` wins over `shape` when an element has both.
        if (element.attribute("clip")) return &Library::GetClip(Skinned(element, "clip"));
        if (element.attribute("shape")) return &Library::GetPicture(Skinned(element, "shape"));
        return std::nullopt;
    }

    bool IsLeftOut(pugi::xml_node element) const {
        return element.attribute("optional").as_bool() && !Library::FindPicture(Skinned(element, "shape")) &&
               !Library::HasClip(Skinned(element, "clip"));
    }

    void ReadChild(pugi::xml_node element) {
        const std::string_view kind = element.name();
        // An optional part whose art is not found still gets its joint, so tracks and children
        // that name it go on working.
        if (kind == "bone" || (kind == "part" && IsLeftOut(element))) {
            AllowOnly(element, PART_ATTRIBUTES);
            AddJoint(element);
        } else if (kind == "part") {
            AllowOnly(element, PART_ATTRIBUTES);
            ReadPart(element);
        } else if (kind == "text") {
            AllowOnly(element, TEXT_ATTRIBUTES);
            AddPart(element, ReadText(element));
        } else if (kind != "section" && kind != "ik") {
            throw std::runtime_error("unknown element <" + std::string(kind) + '>');
        }
    }

    void ReadPart(pugi::xml_node element) {
        // A shape with `hit` is wrapped in a clip of its own, because the setting is applied to
        // clips only and a bare picture would ignore it. The shape then becomes the first part of
        // that inner clip.
        const bool bOwnClip = element.first_child() || element.attribute("class") ||
                              (element.attribute("hit") && !element.attribute("clip"));
        auto content = bOwnClip ? std::nullopt : ContentOf(element);
        if (!content) {
            const std::string name = m_clip->name + '.' + element.attribute("name").value();
            // Children are written in the file's coordinates, not the part's, so the inner reader
            // gets the part's place as its origin: under a part at x 100, a child at x 130 ends up
            // at 30.
            m_clip->innerClips.push_back(PartsReader(name, m_skin, PlaceOf(element)).Read(element));
            // The inner clip is owned through a unique_ptr, so this pointer stays good when the
            // vector grows.
            content = m_clip->innerClips.back().get();
        }

        ClipDef::Part& part = AddPart(element, std::move(*content));
        const auto size = Point(element, "size");
        // `size` takes precedence over `bounds`.
        part.bounds = size ? Rect::Around({}, size->x, size->y) : Box(element, "bounds");
        part.mask = Box(element, "mask");
        if (const auto* clip = std::get_if<const ClipDef*>(&part.content))
            part.cue = ReadCue(element, **clip);
        part.bHitByBox = Choice(element, "hit", {"shape", "box"}) == 1;
        if (const auto tint = Color(element, "tint"))
            part.tint = {RedOf(*tint), GreenOf(*tint), BlueOf(*tint)};
    }

    // Adds joint and part in step, so that entry i of m_partJoints belongs to part i, as
    // ReadTimeline expects. The returned reference is good only until the next part is added.
    ClipDef::Part& AddPart(pugi::xml_node element, Content content) {
        m_partJoints.push_back(AddJoint(element));
        ClipDef::Part& part = m_clip->parts.emplace_back();
        part.name = Text(element, "name");
        part.content = std::move(content);
        // Left unset when the attribute is missing, which is different from false: the child then
        // keeps its own default.
        if (element.attribute("mouse")) part.bTakesMouse = element.attribute("mouse").as_bool();
        return part;
    }

    // Each axis falls back on its own, first to the picture's pivot unless that is zero, then to
    // the origin, which puts the joint at 0 inside this clip.
    Vec2 PlaceOf(pugi::xml_node element) const {
        const PictureDef* shape = Library::FindPicture(Skinned(element, "shape"));
        const Vec2 usual = shape && !shape->pivot.IsZero() ? shape->pivot : m_origin;
        return {Number(element, "x", usual.x), Number(element, "y", usual.y)};
    }

    std::size_t AddJoint(pugi::xml_node element) {
        const Vec2 place = PlaceOf(element) - m_origin;
        // The common scale multiplies those of the axes: scale 2 with sx 0.5 gives 1 across and 2
        // down.
        const double scale = Number(element, "scale", 1);
        const Pose rest{.x = place.x,
                        .y = place.y,
                        .scaleX = scale * Number(element, "sx", 1),
                        .scaleY = scale * Number(element, "sy", 1),
                        .rotation = Number(element, "rot", 0),
                        .alpha = Number(element, "alpha", 1),
                        .shown = element.attribute("show").as_bool(true) ? 1.0 : 0.0};
        return m_skeleton.Add({element.attribute("name").value(), element.attribute("parent").value(), rest});
    }

    std::unique_ptr<ClipDef> m_clip = std::make_unique<ClipDef>();
    std::string_view m_skin;
    Vec2 m_origin;
    Skeleton m_skeleton;
    std::vector<std::size_t> m_partJoints;
};

}  // namespace

void ClipReader::Extend(pugi::xml_node base, pugi::xml_node extension) {
    for (const pugi::xml_attribute attribute : extension.attributes())
        Set(base, attribute.name(), attribute.value());
    // The two are alternatives. A `clip` left over from the base would win in ContentOf and hide
    // the extension's new shape.
    if (extension.attribute("clip")) base.remove_attribute("shape");
    if (extension.attribute("shape")) base.remove_attribute("clip");
    if (extension.text()) base.text() = extension.child_value();

    // Only what the base already had is merged into: within one element a label may occur twice.
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pairs;
    // All the pairs are found before anything is changed, so children added below are never taken
    // for the base's own.
    for (const pugi::xml_node child : extension.children()) {
        if (child.type() == pugi::node_element) pairs.emplace_back(child, FindNamesake(base, child));
    }
    for (auto [child, merged] : pairs) {
        if (child.attribute("remove").as_bool()) {
            // A removal without a match changes nothing.
            base.remove_child(merged);
            continue;
        }
        if (!merged) {
            merged = base.append_copy(child);
        } else if (child.attribute("replace").as_bool()) {
            // The copy goes in next to the old element before that is removed, so it keeps the old
            // one's place among its siblings.
            const pugi::xml_node old = std::exchange(merged, base.insert_copy_after(child, merged));
            base.remove_child(old);
        } else {
            Extend(merged, child);
        }
        MoveWhereAsked(merged, child);
    }
}

std::unique_ptr<ClipDef> ClipReader::Read(pugi::xml_node element) {
    AllowOnly(element, "name class extends skin shape bounds hit");
    // The outermost clip has its origin at zero, so places in the file are used as they stand. Its
    // bounds and hit setting go on the definition; for an inner clip ReadPart puts them on the
    // part instead.
    auto clip = PartsReader(element.attribute("name").value(), Text(element, "skin"), {}).Read(element);
    clip->bounds = Box(element, "bounds");
    clip->bHitByBox = Choice(element, "hit", {"shape", "box"}) == 1;
    return clip;
}
