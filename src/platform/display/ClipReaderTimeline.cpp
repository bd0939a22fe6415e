/*
 * Works out every frame of a clip's timeline in advance. Sections are laid end to end; for each of
 * their frames the motions are applied to the joints' rest poses and the skeleton is solved, while
 * labels, stops and jumps go into the ClipDef. Jumps are kept by name until all sections are read,
 * since they may point forwards. Finally each part takes the solved poses of its joint, and a
 * track is stored only for parts that change.
 */
#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/Numbers.h"
#include "platform/display/ArtXml.h"
#include "platform/display/ClipDef.h"
#include "platform/display/ClipReader.h"
#include "platform/display/Curve.h"
#include "platform/display/Skeleton.h"

using namespace ArtXml;

namespace {

// Ties a track's attribute to a pose member, to the way its value combines with the rest pose and
// to the channel that is written on playback.
struct Property {
    enum Effect { Adds, Multiplies, Replaces };

    const char* attribute;
    double Pose::*member;
    Effect effect;
    ClipDef::Channel channel;
};

// `scale` stands here twice to drive both axes. It comes before sx and sy, so within one track sx
// replaces it for the x axis. ReadTimeline finds changes through this table too, so a member
// missing here is never animated.
constexpr Property PROPERTIES[] = {
    {"x", &Pose::x, Property::Adds, ClipDef::X},
    {"y", &Pose::y, Property::Adds, ClipDef::Y},
    {"rot", &Pose::rotation, Property::Adds, ClipDef::ROTATION},
    {"skew", &Pose::skew, Property::Adds, ClipDef::SKEW},
    {"scale", &Pose::scaleX, Property::Multiplies, ClipDef::SCALE_X},
    {"scale", &Pose::scaleY, Property::Multiplies, ClipDef::SCALE_Y},
    {"sx", &Pose::scaleX, Property::Multiplies, ClipDef::SCALE_X},
    {"sy", &Pose::scaleY, Property::Multiplies, ClipDef::SCALE_Y},
    {"alpha", &Pose::alpha, Property::Replaces, ClipDef::ALPHA},
    {"bright", &Pose::brightness, Property::Replaces, ClipDef::BRIGHTNESS},
    {"show", &Pose::shown, Property::Replaces, ClipDef::SHOWN},
};

struct Motion {
    const Property* property;
    Curve curve;
    // In frames; a positive shift makes the motion run later, wrapping round within the section.
    double shift;
};

struct Section {
    int frames = 1;
    std::string_view end;
    std::map<std::pair<std::size_t, ClipDef::Channel>, Motion> motions;  // by joint; a later track replaces
};

class TimelineReader {
public:
    TimelineReader(const Skeleton& skeleton, ClipDef& clip)
        : m_skeleton(skeleton), m_clip(clip), m_rest(skeleton.RestPoses()), m_current(m_rest) {}

    // The solved poses of all joints, frame by frame.
    std::vector<std::vector<Pose>> Read(pugi::xml_node element) {
        for (const pugi::xml_node section : element.children("section")) {
            try {
                Append(section);
            } catch (const std::runtime_error& error) {
                throw std::runtime_error("section \"" + std::string(Text(section, "label")) +
                                         "\": " + error.what());
            }
        }
        // Without sections there is still one frame, at rest; ReadTimeline relies on having a
        // first one.
        if (m_poses.empty()) AppendFrame();
        ResolveLabels();
        return std::move(m_poses);
    }

private:
    int NumFrames() const { return static_cast<int>(m_poses.size()); }
    ClipDef::Frame& FrameAt(int frame) { return m_clip.frames[static_cast<std::size_t>(frame - 1)]; }

    // Grows the poses and the clip's frames together. The definition starts with one frame, so the
    // first call leaves that vector's size as it is.
    void AppendFrame() {
        m_poses.push_back(m_skeleton.Solve(m_current));
        m_clip.frames.resize(m_poses.size());
    }

    Section ReadSection(pugi::xml_node element) const {
        AllowOnly(element, "label frames end start hold like before after replace");
        Section section;
        if (element.attribute("like")) {
            const auto model = element.parent().find_child_by_attribute("section", "label",
                                                                        element.attribute("like").value());
            if (!model || model == element) throw std::runtime_error("there is no section for it to be like");
            // Takes the model's length, end and motions, which the lines below then override. The
            // model's own label, start, hold and actions are not taken over.
            section = ReadSection(model);
        }
        section.frames = ToInt(Number(element, "frames", section.frames));
        if (section.frames < 1) throw std::runtime_error("it needs at least one frame");
        if (element.attribute("end")) section.end = Text(element, "end");
        for (const pugi::xml_node track : element.children("track")) ReadTrack(track, section);
        return section;
    }

    void ReadTrack(pugi::xml_node track, Section& section) const {
        AllowOnly(track, "part ease shift x y rot skew scale sx sy alpha bright show");
        for (const Property& property : PROPERTIES) {
            if (!track.attribute(property.attribute)) continue;
            // Visibility always steps, whatever ease the track asks for.
            const std::string_view ease =
                property.channel == ClipDef::SHOWN ? "step" : Text(track, "ease", "inout");
            const Motion motion{&property, Curve(Text(track, property.attribute), ease),
                                Number(track, "shift", 0)};
            for (const std::string_view part : Words(Text(track, "part"))) {
                // The key is joint and channel, so a track replaces only the same motion taken
                // from the model or from an earlier track, and the rest stay.
                section.motions.insert_or_assign({m_skeleton.IndexOf(part), property.channel}, motion);
            }
        }
    }

    void PoseAt(const Section& section, int time) {
        for (const auto& [key, motion] : section.motions) {
            double shifted = time - motion.shift;
            // Wraps the time into the section. With 10 frames and a shift of 5, time 2 gives -3,
            // and the floor of -0.3 is -1, so the curve is read at 7.
            shifted -= std::floor(shifted / section.frames) * section.frames;
            const double value = motion.curve.At(shifted);
            // Values start from the rest pose and not from the last frame, so nothing adds up: a
            // rest x of 20 with a value of 5 is 25 however often it is applied.
            const double rest = m_rest[key.first].*motion.property->member;
            double& posed = m_current[key.first].*motion.property->member;
            switch (motion.property->effect) {
            case Property::Adds: posed = rest + value; break;
            case Property::Multiplies: posed = rest * value; break;
            case Property::Replaces: posed = value; break;
            }
        }
    }

    void Append(pugi::xml_node element) {
        const Section section = ReadSection(element);
        // A later start leaves a gap, filled with the pose as it stands: after 5 frames, a start
        // of 9 first adds frames 6 to 8.
        const int start = ToInt(Number(element, "start", NumFrames() + 1));
        if (start <= NumFrames()) {
            throw std::runtime_error("it starts within the one before, which ends at " +
                                     std::to_string(NumFrames()));
        }
        while (NumFrames() + 1 < start) AppendFrame();

        // With `hold`, joints that this section does not move keep the pose in which the last one
        // left them.
        if (!element.attribute("hold").as_bool()) m_current = m_rest;
        for (int time = 0; time < section.frames; ++time) {
            PoseAt(section, time);
            AppendFrame();
        }

        if (element.attribute("label")) m_clip.labels.push_back({element.attribute("label").value(), start});
        if (section.end == "stop") {
            m_clip.frames.back().bStop = true;
        } else if (!section.end.empty()) {
            // The jump gets a frame of its own, because a clip follows it on entering. A loop of 3
            // frames from 5 shows 5, 6 and 7, and frame 8 leads straight back to 5. On frame 7 the
            // jump would cut that frame out.
            AppendFrame();
            if (section.end == "loop") {
                m_clip.frames.back().playFrom = start;
            } else {
                m_jumps.push_back({std::string(section.end), NumFrames()});
            }
        }
        // Comes last, since actions may lie on any frame of the section, the extra one for the
        // jump included.
        for (const pugi::xml_node action : element.children()) ReadAction(action, start);
    }

    void ReadAction(pugi::xml_node action, int start) {
        const std::string kind = action.name();
        if (kind == "track") return;
        // `at` counts from 0, so 2 in a section that starts at 5 means frame 7.
        const int frame = start + ToInt(Number(action, "at", 0));
        if (frame < start || frame > NumFrames()) throw std::runtime_error('<' + kind + "> lies outside it");

        if (kind == "label") {
            m_clip.labels.push_back({action.attribute("name").value(), frame});
        } else if (kind == "stop") {
            FrameAt(frame).bStop = true;
        } else if (kind == "goto") {
            m_jumps.push_back({action.attribute("label").value(), frame});
        } else {
            throw std::runtime_error("unknown element <" + kind + '>');
        }
    }

    void ResolveLabels() {
        auto& labels = m_clip.labels;
        // Has to come before the loops, which store indices into this order and search it. Being
        // stable, it keeps labels on the same frame as they were added.
        std::ranges::stable_sort(labels, {}, &FrameLabel::frame);
        for (int frame = 1; frame <= NumFrames(); ++frame) {
            const auto after = std::ranges::upper_bound(labels, frame, {}, &FrameLabel::frame);
            // With labels on frames 2 and 5, frame 1 gets -1, frame 4 gets 0 and frame 5 gets 1.
            FrameAt(frame).label = static_cast<int>(after - labels.begin()) - 1;
        }
        for (const FrameLabel& jump : m_jumps) {
            // If a name occurs more than once, the jump goes to the earliest frame that has it.
            const auto target = std::ranges::find(labels, jump.name, &FrameLabel::name);
            if (target == labels.end()) throw std::runtime_error("no label \"" + jump.name + "\" to go to");
            FrameAt(jump.frame).playFrom = target->frame;
        }
    }

    const Skeleton& m_skeleton;
    ClipDef& m_clip;
    // Must be declared before m_current, which is initialised from it.
    const std::vector<Pose> m_rest;
    std::vector<Pose> m_current;
    std::vector<std::vector<Pose>> m_poses;
    std::vector<FrameLabel> m_jumps;  // the label to go to, and the frame that goes there
};

}  // namespace

void ClipReader::ReadTimeline(pugi::xml_node element, const Skeleton& skeleton,
                              const std::vector<std::size_t>& partJoints, ClipDef& clip) {
    const auto frames = TimelineReader(skeleton, clip).Read(element);
    for (std::size_t part = 0; part < partJoints.size(); ++part) {
        // `first` refers to the pose just stored in the part, which the clip applies in full when
        // it makes the child.
        const Pose& first = clip.parts[part].pose = frames.front()[partJoints[part]];
        ClipDef::Track track{part, 0, {}};
        track.poses.reserve(frames.size());
        for (const auto& frame : frames) {
            const Pose& pose = track.poses.emplace_back(frame[partJoints[part]]);
            for (const Property& property : PROPERTIES) {
                // Compares solved poses, so a part also gets channels when only a joint that
                // carries it moves. A member that equals frame 1 throughout is left out, and
                // playback then never overwrites what code sets there.
                if (pose.*property.member != first.*property.member) track.channels |= property.channel;
            }
        }
        if (track.channels != 0) clip.tracks.push_back(std::move(track));
    }
}
