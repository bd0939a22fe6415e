/*
 * Holds an ordered list of shared children and passes drawing, bounds and hit tests down to them,
 * converting coordinates at each step. m_children owns the children, while m_innerSprites repeats
 * the containers among them as bare pointers, so AddChildAt() and RemoveChild() must change both.
 * A child points back through m_parent, which does not own, and Contains() follows that pointer
 * upwards. Removed children go to the Stage, if there is one, rather than being dropped at once.
 */
#include "platform/display/Sprite.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Canvas.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"

Sprite::Sprite() = default;

Sprite::~Sprite() {
    // Others may still hold a child, which must not keep a pointer to a destroyed parent.
    for (const auto& child : m_children) child->m_parent = nullptr;
}

void Sprite::AddChild(std::shared_ptr<DisplayObject> child) {
    AddChildAt(std::move(child), NumChildren());
}

void Sprite::AddChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::logic_error("Nothing was added to \"" + ClassName() + '"');
    // A loop of parents would make the walks up and down the tree endless.
    if (const Sprite* container = child->AsSprite(); container && container->Contains(*this)) {
        throw std::logic_error('"' + child->name + "\" cannot be put inside itself");
    }
    child->RemoveFromParent();
    child->m_parent = this;
    if (Sprite* container = child->AsSprite()) m_innerSprites.push_back(container);
    // The index counts after the removal above: moving A to 2 in A, B, C gives B, C, A. An index
    // out of range goes to the nearest end.
    m_children.insert(m_children.begin() + std::clamp(index, 0, NumChildren()), std::move(child));
}

void Sprite::RemoveChild(DisplayObject& child) {
    if (child.m_parent != this) return;
    const auto place = m_children.begin() + ChildIndex(child);
    // Keeps the object alive past the erase, as the list may have held the last reference to it.
    auto removed = std::move(*place);
    m_children.erase(place);
    if (Sprite* container = child.AsSprite()) std::erase(m_innerSprites, container);
    removed->m_parent = nullptr;
    if (Stage::Exists()) Stage::Get().ReleaseAtFrameEnd(std::move(removed));
}

void Sprite::RemoveAllChildren() {
    while (!m_children.empty()) RemoveChild(*m_children.back());
}

int Sprite::ChildIndex(const DisplayObject& child) const {
    // Searches from the back, so RemoveAllChildren() finds its child at the first look.
    int index = NumChildren() - 1;
    while (index >= 0 && m_children[static_cast<std::size_t>(index)].get() != &child) --index;
    return index;
}

void Sprite::SetChildIndex(DisplayObject& child, int index) {
    if (child.m_parent == this) AddChildAt(child.Shared(), index);
}

bool Sprite::Contains(const DisplayObject& object) const {
    return &object == this || (object.m_parent && Contains(*object.m_parent));
}

DisplayObject* Sprite::ChildNamed(std::string_view childName) const {
    for (const auto& child : m_children) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

void Sprite::ThrowMissingChild(std::string_view childName) const {
    const char* fault = ChildNamed(childName) ? "\" has the wrong kind of child \"" : "\" has no child \"";
    throw std::runtime_error("Clip \"" + ClassName() + fault + std::string(childName) + '"');
}

std::vector<DisplayObject*> Sprite::ObjectsUnderPoint(Vec2 stagePoint) {
    std::vector<DisplayObject*> found;
    CollectUnderPoint(GlobalToLocal(stagePoint), found);
    return found;
}

void Sprite::CollectUnderPoint(Vec2 localPoint, std::vector<DisplayObject*>& found) {
    // The container's own drawing lies beneath its children, so it comes first.
    if (CoversItself(localPoint)) found.push_back(this);
    for (const auto& child : m_children) {
        const auto point = child->PointFromParent(localPoint);
        if (!point) continue;
        if (Sprite* container = child->AsSprite()) {
            container->CollectUnderPoint(*point, found);
        } else if (child->Covers(*point)) {
            found.push_back(child.get());
        }
    }
}

void Sprite::SortChildrenByDepth() {
    std::vector<std::shared_ptr<DisplayObject>*> places;
    for (auto& child : m_children) {
        if (child->bDepthSorted) places.push_back(&child);
    }
    // An insertion sort: from one step to the next hardly anything changes places.
    for (std::size_t i = 1; i < places.size(); ++i) {
        // Depths 5 and 2 around an unsorted child become 2 and 5, and that child stays put; the
        // strict comparison keeps equal depths in order.
        for (std::size_t j = i; j > 0 && (*places[j])->Depth < (*places[j - 1])->Depth; --j) {
            places[j]->swap(*places[j - 1]);
        }
    }
}

Graphics& Sprite::GetGraphics() {
    if (!m_graphics) m_graphics = std::make_unique<Graphics>();
    return *m_graphics;
}

bool Sprite::CoversItself(Vec2 localPoint) const {
    return bHitByBox ? LocalBounds().Contains(localPoint) : m_graphics && m_graphics->Covers(localPoint);
}

bool Sprite::Covers(Vec2 localPoint) const {
    return CoversItself(localPoint) || std::ranges::any_of(m_children, [localPoint](const auto& child) {
               const auto point = child->PointFromParent(localPoint);
               return point && child->Covers(*point);
           });
}

Rect Sprite::ContentBounds(const Matrix& transform) const {
    Rect bounds = m_graphics ? transform.Apply(m_graphics->Bounds()) : Rect{};
    for (const auto& child : m_children) {
        // Passing the whole transform down avoids taking the box of a box, which would grow when
        // turned.
        if (child->visible) bounds = bounds.United(child->BoundsUnder(transform * child->GetMatrix()));
    }
    return bounds;
}

void Sprite::DrawContent(Canvas& canvas, const DrawState& state) const {
    if (m_graphics) canvas.DrawGraphics(*m_graphics, state);
    for (const auto& child : m_children) child->Draw(canvas, state);
}
