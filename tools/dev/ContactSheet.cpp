/*
 * Draws named library objects on one page, at game size and enlarged, and saves the page as a
 * picture. Save keeps a Platform alive while AddPoses creates the objects, picks their frames and
 * hands them to Page. Page sets them in rows and grows as they come, and it is rendered once, at
 * the end, when its size is known.
 */
#include "dev/ContactSheet.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ShapeSprite.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "platform/display/Graphics.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/host/Window.h"

namespace {

constexpr double SHEET_WIDTH = 1800;
constexpr double GAP = 8;
constexpr double CAPTION_HEIGHT = 16;

// Lays captioned cells out like words on a page.
class Page {
public:
    // `room` is the part to show, in the object's own coordinates. The cell is moved back by the
    // scaled corner of the room, so that this corner lands right under the caption: with the pen
    // at x 8, a room from x -20 and zoom 2, the cell stands at 48, and its point -20 falls on 8.
    void Add(const std::shared_ptr<DisplayObject>& object, const Rect& room, double zoom,
             const std::string& caption) {
        auto text = std::make_shared<TextField>(TextFormat{}, caption);
        // A caption wider than its picture widens the cell, or it would run into the next one.
        const Vec2 size{std::max(room.width * zoom, text->TextWidth()), room.height * zoom + CAPTION_HEIGHT};
        // There is no second check after the new row: a cell wider than the sheet gets a row of
        // its own and widens the page.
        if (m_pen.x + size.x > SHEET_WIDTH) NewRow();

        text->SetPosition(m_pen);
        m_root->AddChild(text);
        const auto cell = m_root->AddNew<Sprite>();
        cell->SetPosition(m_pen + Vec2{0, CAPTION_HEIGHT} - room.TopLeft() * zoom);
        cell->SetScale(zoom);
        cell->AddChild(object);

        m_pen.x += size.x + GAP;
        m_size = {std::max(m_size.x, m_pen.x), std::max(m_size.y, m_pen.y + size.y + GAP)};
    }

    // The row starts below the tallest cell so far, as m_size already includes the gap. The pen's
    // own height is not used, so a second call in a row changes nothing.
    void NewRow() { m_pen = {GAP, std::max(m_size.y, GAP)}; }

    void Save(const std::filesystem::path& file, Rgb background) {
        const Vec2 size{std::ceil(m_size.x), std::ceil(m_size.y)};
        m_root->GetGraphics().DrawRect({0, 0, size.x, size.y}, Fill{background});
        Window::OpenOffscreen(size, 1)->SavePng(*m_root, file);
    }

private:
    std::shared_ptr<Sprite> m_root = std::make_shared<Sprite>();
    Vec2 m_pen{GAP, GAP};
    Vec2 m_size;
};

// The first match decides, so a type derived from another in this list has to be tested before it.
Rgb ColorOf(const Marker& marker) {
    if (dynamic_cast<const sprClimbPathNode*>(&marker)) return 0xFFE000;
    if (dynamic_cast<const sprPathNode*>(&marker)) return 0x00E040;
    if (dynamic_cast<const ShapeSprite*>(&marker)) return 0x00B0FF;
    if (dynamic_cast<const mcOrientedRect*>(&marker)) return 0xFF3020;
    return 0xFF00FF;
}

// Draws every marker inside the object on top of everything, in the coordinates of `space`.
void DrawMarkers(DisplayObject& object, const DisplayObject& space, Graphics& graphics, double pixel) {
    if (const auto* marker = dynamic_cast<Marker*>(&object)) {
        // Goes from the marker's coordinates to the stage and back into those of `space`, so it
        // does not matter where `space` itself stands.
        const Matrix matrix = space.GetStageMatrix().Inverse() * marker->GetStageMatrix();
        const Rect box = marker->LocalBounds();
        const Stroke line{1.5 * pixel, ColorOf(*marker)};
        // A marker without an extent has only a position, and gets a dot.
        if (box.IsEmpty()) {
            graphics.DrawCircle(matrix.Origin(), 3.5 * pixel, Fill{line.color}, Stroke{pixel});
        } else if (dynamic_cast<const sprCircleShape*>(marker)) {
            graphics.DrawCircle(matrix.Origin(), marker->Width() / 2, std::nullopt, line);
        } else {
            // The corners are mapped one by one, so that a turned marker shows as turned and not
            // as an upright box.
            graphics.DrawPolygon(
                {matrix.Apply(box.TopLeft()), matrix.Apply(Vec2{box.Right(), box.y}),
                 matrix.Apply(Vec2{box.Right(), box.Bottom()}), matrix.Apply(Vec2{box.x, box.Bottom()})},
                std::nullopt, line);
        }
    }
    // Markers inside a marker are drawn as well, and so are hidden ones, since visibility is not
    // checked.
    if (const Sprite* container = object.AsSprite()) {
        for (const auto& child : container->Children()) DrawMarkers(*child, space, graphics, pixel);
    }
}

std::shared_ptr<DisplayObject> WithMarkers(const std::shared_ptr<DisplayObject>& object, double zoom) {
    auto both = std::make_shared<Sprite>();
    both->AddChild(object);
    Graphics& graphics = both->AddNew<Sprite>()->GetGraphics();
    // Undoes the enlargement of the cell: at zoom 4 a line of 1.5 pixels is 0.375 units wide here,
    // and comes out 1.5 wide on the sheet.
    const double pixel = 1 / zoom;
    graphics.DrawLine({-6 * pixel, 0}, {6 * pixel, 0}, {pixel, 0xFFFFFF});
    graphics.DrawLine({0, -6 * pixel}, {0, 6 * pixel}, {pixel, 0xFFFFFF});
    DrawMarkers(*object, *both, graphics, pixel);
    return both;
}

// Evenly spaced frames of each stretch from one label to the next.
std::vector<int> FramesToShow(const Clip& clip, const ContactSheet& sheet) {
    std::vector<FrameLabel> starts = clip.Labels();
    // Frames count from 1. Those before the first label form a stretch without a name, so a clip
    // with no labels still has one stretch.
    if (starts.empty() || starts.front().frame > 1) starts.insert(starts.begin(), {"", 1});

    std::vector<int> frames;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (!sheet.labels.empty() && std::ranges::count(sheet.labels, starts[i].name) == 0) continue;
        // The last stretch runs to the end of the clip: from label frame 13 of 20 frames, 21 - 13
        // = 8.
        const int length =
            (i + 1 < starts.size() ? starts[i + 1].frame : clip.TotalFrames() + 1) - starts[i].frame;
        // Unless labels were asked for by name, at most every other frame is shown. There are
        // never more poses than frames, so none comes twice, and a stretch of length 0 gives none.
        const int poses = std::min(sheet.posesPerLabel, sheet.labels.empty() ? (length + 1) / 2 : length);
        // Multiplying before dividing spreads the remainder: 4 poses over 10 frames are 0, 2, 5
        // and 7 after the start.
        for (int pose = 0; pose < poses; ++pose) frames.push_back(starts[i].frame + pose * length / poses);
    }
    return frames;
}

void AddPoses(Page& page, const std::string& name, const ContactSheet& sheet) {
    const auto first = Library::Create(name);
    const Rect bounds = first->LocalBounds();
    // Aims at about 150 pixels for the longer side, in whole steps from 1 to 4: a side of 40 gives
    // 3.75, so 4, and one of 500 gives 0.3, so 1. The 1.0 keeps an empty object from dividing by
    // zero.
    const double zoom =
        sheet.zoom > 0 ? sheet.zoom
                       : std::clamp(std::round(150 / std::max({bounds.width, bounds.height, 1.0})), 1.0, 4.0);
    if (!sheet.bLineUp) page.NewRow();
    // This needs an instance of its own, because `first` may go on the page enlarged.
    if (zoom != 1) page.Add(Library::Create(name), bounds, 1, sheet.bLineUp ? "" : name);

    const auto* clip = dynamic_cast<const Clip*>(first.get());
    if (sheet.bLineUp || !clip || clip->TotalFrames() == 1) {
        page.Add(sheet.bMarkers ? WithMarkers(first, zoom) : first, bounds.Inflated(2), zoom, name);
        return;
    }

    // All poses share their top and bottom, so that the ground lies level along a row.
    std::vector<std::shared_ptr<Clip>> poses;
    Rect room = bounds;
    for (const int frame : FramesToShow(*clip, sheet)) {
        // Each pose stays on its frame until the page is drawn, so one clip cannot serve for all.
        poses.push_back(Library::Create<Clip>(name));
        poses.back()->GotoAndStop(frame);
        room = room.United(poses.back()->LocalBounds());
    }
    for (const auto& pose : poses) {
        const Rect own = pose->LocalBounds().United(bounds);
        page.Add(sheet.bMarkers ? WithMarkers(pose, zoom) : pose,
                 Rect{own.x, room.y, own.width, room.height}.Inflated(2), zoom,
                 std::to_string(pose->CurrentFrame()) + ' ' + pose->CurrentLabel());
    }
}

}  // namespace

// The locals are destroyed in reverse order: the page lets go of its objects before the platform
// ends, and the folder outlasts both.
void ContactSheet::Save(const std::filesystem::path& file) const {
    const auto color = ParseColor(background);
    if (!color) throw std::runtime_error("the background must be a colour like #b9c4b4");

    const TempFolder stores;
    const Platform platform(stores.Path());
    Page page;
    for (const std::string& name : names) AddPoses(page, name, *this);
    page.Save(file, *color);
}
