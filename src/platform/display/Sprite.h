#pragma once

#include <string_view>

#include "platform/display/DisplayObject.h"

class Clip;
class Graphics;

// A display object that holds others, drawn first to last over its own code-made drawing.
class Sprite : public DisplayObject {
public:
    Sprite();
    ~Sprite() override;

    bool mouseChildren = true;  // false: mouse events on the children begin at this object
    bool bHitByBox = false;     // the whole bounding box counts as drawn, for the mouse and for hit tests

    // Adding takes the child from its former parent, or moves it if it is already here.
    void AddChild(std::shared_ptr<DisplayObject> child);
    void AddChildAt(std::shared_ptr<DisplayObject> child, int index);

    // Makes a T from the arguments and adds it on top.
    template <class T, class... Args>
    std::shared_ptr<T> AddNew(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        AddChild(child);
        return child;
    }

    void RemoveChild(DisplayObject& child);  // does nothing if it is not a child
    void RemoveAllChildren();

    int NumChildren() const { return static_cast<int>(m_children.size()); }
    DisplayObject& ChildAt(int index) const { return *m_children.at(static_cast<std::size_t>(index)); }
    const std::vector<std::shared_ptr<DisplayObject>>& Children() const { return m_children; }

    // The children that are containers, in the order in which they were added. Most children are pictures,
    // and a walk that looks for clips need not touch them.
    const std::vector<Sprite*>& InnerSprites() const { return m_innerSprites; }

    int ChildIndex(const DisplayObject& child) const;  // -1 if it is not a child
    void SetChildIndex(DisplayObject& child, int index);

    // Whether the object is this one or lies anywhere inside it.
    bool Contains(const DisplayObject& object) const;

    // The first direct child of that instance name, or null if there is none or it is no T.
    template <class T = DisplayObject>
    T* FindChild(std::string_view childName) const {
        return dynamic_cast<T*>(ChildNamed(childName));
    }

    // The same for a child that the art must have: its absence is an error that names clip and child.
    template <class T = DisplayObject>
    T& Child(std::string_view childName) const {
        T* child = FindChild<T>(childName);
        if (!child) ThrowMissingChild(childName);
        return *child;
    }

    // The visible leaves (and containers with a drawing of their own) that cover a stage point, back to
    // front.
    std::vector<DisplayObject*> ObjectsUnderPoint(Vec2 stagePoint);

    // Reorders the children that are bDepthSorted by Depth, stably, among the places they already hold.
    void SortChildrenByDepth();

    Graphics& GetGraphics();

    Sprite* AsSprite() final { return this; }
    virtual Clip* AsClip() { return nullptr; }
    bool Covers(Vec2 localPoint) const override;

    // Whether the container itself, apart from its children, covers the point.
    bool CoversItself(Vec2 localPoint) const;

protected:
    Rect ContentBounds(const Matrix& transform) const override;
    void DrawContent(Canvas& canvas, const DrawState& state) const override;

private:
    DisplayObject* ChildNamed(std::string_view childName) const;
    [[noreturn]] void ThrowMissingChild(std::string_view childName) const;
    void CollectUnderPoint(Vec2 localPoint, std::vector<DisplayObject*>& found);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    std::vector<Sprite*> m_innerSprites;
    std::unique_ptr<Graphics> m_graphics;
};
