#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Matrix.h"
#include "platform/display/Color.h"
#include "platform/display/Event.h"

class Canvas;
class Sprite;
struct DrawState;

// Anything that can be shown. Objects are made with std::make_shared or by Library::Create, and a parent
// shares in owning its children. One that is removed from its parent lives at least to the end of the
// frame, so a button may remove itself in its own callback.
//
// Position, scale and rotation are kept apart and read back as they were set: a scaleX of -1 stays -1.
class DisplayObject : public Lifetime, public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();

    std::string name;  // the instance name
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    double Depth = 0;  // the key of the depth sort, larger in front
    ColorTransform colorTransform;
    bool bDepthSorted = false;  // takes part in its parent's SortChildrenByDepth
    bool visible = true;
    bool mouseEnabled = true;  // false: never the target of a mouse event; what lies behind gets it
    bool useHandCursor = false;

    // A rectangle in this object's own coordinates outside which nothing of it is drawn. It must not be
    // turned on the stage.
    std::optional<Rect> mask;

    Vec2 Position() const { return {x, y}; }
    void SetPosition(Vec2 position) { x = position.x, y = position.y; }
    void SetPosition(double newX, double newY) { x = newX, y = newY; }
    void SetScale(double scale) { scaleX = scaleY = scale; }

    // Degrees, clockwise, from -180 to 180; a value outside that range is brought into it.
    double Rotation() const { return m_rotation; }
    void SetRotation(double degrees);

    // Degrees by which the y axis is turned further than the x axis.
    double Skew() const { return m_skew; }
    void SetSkew(double degrees);

    // From this object's coordinates to its parent's, and to the stage's.
    Matrix GetMatrix() const;
    Matrix GetStageMatrix() const;
    void SetMatrix(const Matrix& matrix);

    // Takes the other's position, scale, rotation and skew.
    void CopyTransform(const DisplayObject& other);

    Vec2 LocalToGlobal(Vec2 point) const { return GetStageMatrix().Apply(point); }
    Vec2 GlobalToLocal(Vec2 point) const { return GetStageMatrix().Inverse().Apply(point); }

    // A point of the parent in this object's coordinates; nothing if the object cannot be seen there.
    std::optional<Vec2> PointFromParent(Vec2 point) const;

    Vec2 MousePosition() const;  // in this object's coordinates

    // The box around everything visible in this object, carried through a transform.
    Rect BoundsUnder(const Matrix& transform) const;
    Rect LocalBounds() const { return BoundsUnder({}); }
    Rect ParentBounds() const { return BoundsUnder(GetMatrix()); }
    Rect StageBounds() const { return BoundsUnder(GetStageMatrix()); }
    Rect BoundsIn(const DisplayObject& space) const;

    // From now on the bounds are this box, whatever is drawn.
    void FixBounds(const Rect& box) { m_fixedBounds = box; }

    // The current size in the parent's coordinates. Setting one changes the scale of an unturned object.
    double Width() const { return ParentBounds().width; }
    double Height() const { return ParentBounds().height; }
    void SetWidth(double width);
    void SetHeight(double height);

    // Whether a stage point lies in the bounding box, or on something that is actually drawn.
    bool HitTestBox(Vec2 stagePoint) const { return StageBounds().Contains(stagePoint); }
    bool HitTestShape(Vec2 stagePoint) const { return Covers(GlobalToLocal(stagePoint)); }

    Sprite* Parent() const { return m_parent; }
    bool IsOnStage() const;
    void RemoveFromParent();  // does nothing without a parent

    // The name of the art that this object was made from; empty for one made in code.
    virtual const std::string& ClassName() const;

    // A listener ends with its owner. An owner has one listener for each type of event on an object: adding
    // another does nothing.
    void AddListener(EventType type, const Lifetime& owner, EventHandler handler);
    void RemoveListener(EventType type, const Lifetime& owner);
    void RemoveListeners(const Lifetime& owner);

    // Runs this object's own listeners.
    void Notify(Event& event);

    // A new owning pointer to this object. Not for use in constructors.
    template <class T = DisplayObject>
    std::shared_ptr<T> Shared() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    // This object as a container, or null.
    virtual Sprite* AsSprite() { return nullptr; }

    void Draw(Canvas& canvas, const DrawState& parentState) const;

    // Whether something is drawn at a point in this object's coordinates.
    virtual bool Covers(Vec2 localPoint) const = 0;

protected:
    virtual Rect ContentBounds(const Matrix& transform) const = 0;
    virtual void DrawContent(Canvas& canvas, const DrawState& state) const = 0;

private:
    friend Sprite;

    struct Listener {
        EventType type;
        Lifetime::Ticket owner;
        EventHandler handler;
        bool bRemoved = false;
    };

    void UpdateAxes() const;

    Sprite* m_parent = nullptr;
    double m_rotation = 0;
    double m_skew = 0;

    // Sines and cosines are worked out only when asked for: most joints of most figures are turned every
    // step and seen by nobody.
    mutable Vec2 m_xAxis{1, 0};
    mutable Vec2 m_yAxis{0, 1};
    mutable bool m_bAxesStale = false;

    std::optional<Rect> m_fixedBounds;
    std::vector<std::shared_ptr<Listener>> m_listeners;
};
