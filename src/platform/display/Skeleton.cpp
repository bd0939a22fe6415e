/*
 * Collects the joints of a clip and turns poses relative to a carrier into poses in clip
 * coordinates. Add() fills the lists, Connect() resolves carrier names to indices and makes rest
 * positions relative, and Solve() then bends each reach and multiplies matrices up the carrier
 * chain.
 */
#include "platform/display/Skeleton.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

std::size_t Skeleton::Add(Joint joint) {
    if (!joint.name.empty() && std::ranges::count(m_joints, joint.name, &Joint::name) != 0) {
        throw std::runtime_error("two parts are named \"" + joint.name + '"');
    }
    m_joints.push_back(std::move(joint));
    return m_joints.size() - 1;
}

void Skeleton::Connect() {
    // A copy from before the loop, since a carrier's own rest may already have been made relative
    // when the joint it carries has its turn.
    const std::vector<Pose> placed = RestPoses();
    for (Joint& joint : m_joints) {
        if (joint.carrierName.empty()) continue;
        joint.carrier = IndexOf(joint.carrierName);
        joint.rest.x -= placed[*joint.carrier].x;
        joint.rest.y -= placed[*joint.carrier].y;
    }
    for (const Joint& joint : m_joints) {
        std::size_t depth = 0;
        for (auto above = joint.carrier; above; above = m_joints[*above].carrier) {
            // A chain without a loop has fewer carriers than there are joints; on a loop
            // ClipMatrix() would recurse without end.
            if (++depth > m_joints.size()) throw std::runtime_error('"' + joint.name + "\" carries itself");
        }
    }
}

std::size_t Skeleton::IndexOf(std::string_view name) const {
    const auto joint = std::ranges::find(m_joints, name, &Joint::name);
    if (joint == m_joints.end()) throw std::runtime_error("no part or bone \"" + std::string(name) + '"');
    return static_cast<std::size_t>(joint - m_joints.begin());
}

std::vector<Pose> Skeleton::RestPoses() const {
    std::vector<Pose> poses;
    for (const Joint& joint : m_joints) poses.push_back(joint.rest);
    return poses;
}

std::vector<Pose> Skeleton::Solve(std::vector<Pose> poses) const {
    for (const Reach& reach : m_reaches) Bend(poses, reach);
    std::vector<Pose> solved = poses;
    for (std::size_t i = 0; i < m_joints.size(); ++i) {
        // Reads from poses, not solved, or a carrier that is already converted would be applied
        // twice. Alpha, brightness and shown keep their values.
        if (m_joints[i].carrier) solved[i].SetMatrix(ClipMatrix(poses, i));
    }
    return solved;
}

Matrix Skeleton::ClipMatrix(const std::vector<Pose>& poses, std::size_t joint) const {
    const Matrix own = poses[joint].GetMatrix();
    const auto carrier = m_joints[joint].carrier;
    return carrier ? ClipMatrix(poses, *carrier) * own : own;
}

void Skeleton::Bend(std::vector<Pose>& poses, const Reach& reach) const {
    const auto place = [&](std::size_t joint) { return ClipMatrix(poses, joint).Origin(); };
    const auto heading = [&](std::size_t joint) {
        const Matrix matrix = ClipMatrix(poses, joint);
        return Vec2{matrix.a, matrix.b}.Angle();
    };
    const auto turn = [&](std::size_t joint, double radians) {
        poses[joint].rotation += radians * 180 / std::numbers::pi;
    };

    const Vec2 hip = place(reach.upper);
    const Vec2 target = place(reach.target);
    const Vec2 thigh = place(reach.lower) - hip;
    const double shinSq = place(reach.lower).SqDistance(place(reach.end));
    const Vec2 way = target - hip;
    // Without a length there is no direction to turn, and the cosine would divide by zero.
    if (thigh.IsZero() || way.IsZero()) return;

    // The law of cosines gives the angle at the hip; a target out of reach straightens the leg.
    const double cosine = (thigh.SqLength() + way.SqLength() - shinSq) / (2 * thigh.Length() * way.Length());
    // With thigh 3, shin 4 and the target 5 away, the cosine is (9 + 25 - 16) / 30 = 0.6, about 53
    // degrees; the sign of bend picks the side to which the knee goes.
    turn(reach.upper, way.Angle() + reach.bend * std::acos(std::clamp(cosine, -1.0, 1.0)) - thigh.Angle());

    // place() reads the changed poses, so this is the knee after the first turn.
    const Vec2 knee = place(reach.lower);
    turn(reach.lower, (target - knee).Angle() - (place(reach.end) - knee).Angle());
    turn(reach.end, heading(reach.target) - heading(reach.end));
}
