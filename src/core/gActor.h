#pragma once

#include <memory>

#include "engine/vrMovie.h"

// Anything that lives in a battle and is driven step by step: it owns a clip, moves it by a velocity and
// steps its animation. Nobody frees an actor. A holder sets bDelete, the manager calls Destroy() on its next
// pass, and the actor and its clip stay readable until the battle is torn down.
class gActor : public ClipOwner {
public:
    gActor() = default;
    gActor(const gActor&) = delete;
    gActor& operator=(const gActor&) = delete;

    bool bDelete = false;  // never cleared once set

    void Initialize(std::shared_ptr<vrMovie> movie) { m_movie = std::move(movie); }
    vrMovie* GetMovie() const { return m_movie.get(); }
    void SetMovie(std::shared_ptr<vrMovie> movie) { m_movie = std::move(movie); }

    // In pixels a step.
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void SetVelocity2(double vx, double vy) { m_velocity = {vx, vy}; }
    Vec2& GetVelocity() { return m_velocity; }
    Vec2 GetVelocity() const { return m_velocity; }

    // The position is the clip's, in the coordinates of the clip's parent.
    Vec2 GetPosition() const { return m_movie->Position(); }
    virtual void SetPosition(double x, double y) { m_movie->SetPosition(x, y); }
    // The clip's origin in the world, also while the clip is nested in another, such as a giant's limb.
    Vec2 GetWorldPos() const;
    double SqDistance(const gActor& other) const { return GetWorldPos().SqDistance(other.GetWorldPos()); }

    // Heads for a point, or along a direction that is taken as it comes.
    virtual void MoveDir(double x, double y, double speed);
    void MoveToDir(double dx, double dy, double speed) { m_velocity = {dx * speed, dy * speed}; }
    // Whether the clip is beyond the point, in its direction of travel, on either axis.
    bool HavePassedPoint(double x, double y) const;

    virtual void Update();
    // Takes the actor out of play and sets bDelete. An override ends by calling this.
    virtual void Destroy();
    bool IsDestroyed() const { return m_bDestroyed; }

    // Each says whether the actor handled the event.
    virtual bool OnMouseOver() { return false; }
    virtual bool OnMouseLeave() { return false; }
    virtual bool OnMouseDown() { return false; }
    virtual bool OnMouseUp() { return false; }

protected:
    std::shared_ptr<vrMovie> m_movie;
    Vec2 m_velocity;

private:
    bool m_bDestroyed = false;
};
