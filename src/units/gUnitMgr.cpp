/*
 * Runs the units of a battle on three levels: one list owns them until the manager dies, another
 * holds those being stepped, and the grid cells point to those that can be found by place. Each
 * pass first applies the cell changes that were held back during queries, then steps the units or
 * drops the ones flagged for deletion. Initialize must come before any unit is registered, since
 * it sizes the grid.
 */
#include "units/gUnitMgr.h"

#include <algorithm>
#include <stdexcept>

#include "core/IGame.h"
#include "giants/gGiant.h"
#include "krenn/kUtil.h"
#include "platform/display/Library.h"
#include "units/gUnit.h"

gUnitMgr::gUnitMgr() = default;
gUnitMgr::~gUnitMgr() = default;

void gUnitMgr::Initialize(double left, double top, int width, int height) {
    m_topLeft = {left, top};
    // Rounds up, so a partly covered last column still counts: a width of 620 gives 669 / 50 = 13
    // columns.
    m_numCols = (width + GRID_SIZE - 1) / GRID_SIZE;
    m_numRows = (height + GRID_SIZE - 1) / GRID_SIZE;
    m_cells.assign(static_cast<std::size_t>(m_numCols * m_numRows), {});
}

void gUnitMgr::Destroy() {
    for (gGridCell& cell : m_cells) cell.Units.clear();
    for (const auto& unit : m_owned) unit->_gridX = unit->_gridY = -1;
    // Walking by index stays valid even if destroying one unit makes the list grow.
    for (std::size_t i = 0; i < m_owned.size(); ++i) {
        if (!m_owned[i]->IsDestroyed()) m_owned[i]->Destroy();
    }
    m_units.clear();
    m_delayedUpdates.clear();
}

void gUnitMgr::Update() {
    for (gUnit* unit : m_delayedUpdates) {
        if (!unit->bDelete && unit->IsInGrid()) UpdateUnit(*unit);
    }
    m_delayedUpdates.clear();

    for (std::size_t i = 0; i < m_units.size();) {
        gUnit& unit = *m_units[i];
        if (unit.bDelete) {
            unit.Destroy();
            if (unit.IsInGrid()) UnregisterUnit(unit);
            // The index is not advanced, since another unit may now stand in this slot. The object
            // itself lives on in m_owned.
            kUtil::RemoveUnordered(m_units, i);
        } else {
            // Thinking is spread over the passes: a unit thinks only when the counter reaches its
            // own frame, but it is updated on every pass.
            if (unit._thinkFrame == m_frameSwitch) unit.Think();
            unit.Update();
            ++i;
        }
    }
    m_frameSwitch = (m_frameSwitch + 1) % MAX_FRAME_SWITCH;
}

gUnit& gUnitMgr::Spawn(std::shared_ptr<const gUnitDesc> desc, Vec2 position, Party party, gTower* tower) {
    gUnit& unit = Create(std::move(desc), position, party, tower);
    AddUnit(unit);
    return unit;
}

gUnit& gUnitMgr::Create(std::shared_ptr<const gUnitDesc> desc, Vec2 position, Party party, gTower* tower) {
    std::unique_ptr<gUnit> unit = desc->IsGiant() ? std::make_unique<gGiant>() : std::make_unique<gUnit>();
    try {
        // The descriptor is copied rather than moved, because its Sprite is read in the same call
        // and the order of arguments is unspecified.
        unit->InitUnit(desc, Library::Create<vrMovie>(desc->Sprite), position.x, position.y, tower);
    } catch (...) {
        // What it made, its clip on the field among them, goes with the battle.
        m_owned.push_back(std::move(unit));
        throw;
    }
    unit->SetParty(party);
    return *m_owned.emplace_back(std::move(unit));
}

gUnit& gUnitMgr::AddUnit(std::unique_ptr<gUnit> unit) {
    gUnit& added = *m_owned.emplace_back(std::move(unit));
    AddUnit(added);
    return added;
}

void gUnitMgr::AddUnit(gUnit& created) {
    m_units.push_back(&created);
    IGame::GetInstance()->AddToSortList(*created.GetMovie());
}

void gUnitMgr::RemoveUnit(gUnit& unit) {
    std::erase(m_units, &unit);
    IGame::GetInstance()->RemoveFromSortList(*unit.GetMovie());
}

void gUnitMgr::RegisterUnit(gUnit& unit) {
    // Changing a cell's vector while a query walks it would invalidate the query's iterators.
    if (m_lockDepth > 0) throw std::logic_error("Locked");
    if (unit.IsInGrid()) throw std::logic_error("Unit is already registered");
    PutInCell(unit, GetCell(unit.GetWorldPos()));
}

void gUnitMgr::UnregisterUnit(gUnit& unit) {
    if (m_lockDepth > 0) throw std::logic_error("Locked");
    if (!unit.IsInGrid()) throw std::logic_error("Unit is not registered");
    std::erase(UnitsIn({unit._gridX, unit._gridY}), &unit);
    unit._gridX = unit._gridY = -1;
}

void gUnitMgr::UpdateUnit(gUnit& unit) {
    // A unit may be queued twice; the second turn finds its cell unchanged and does nothing.
    if (m_lockDepth > 0) return m_delayedUpdates.push_back(&unit);
    if (!unit.IsInGrid()) throw std::logic_error("Unit is not registered");

    const Cell cell = GetCell(unit.GetWorldPos());
    if (cell.column == unit._gridX && cell.row == unit._gridY) return;
    // If the new cell is outside the grid, PutInCell does nothing and the unit is left
    // unregistered at -1.
    UnregisterUnit(unit);
    PutInCell(unit, cell);
}

void gUnitMgr::PutInCell(gUnit& unit, Cell cell) {
    if (cell.column < 0 || cell.column >= m_numCols || cell.row < 0 || cell.row >= m_numRows) return;
    unit._gridX = cell.column;
    unit._gridY = cell.row;
    UnitsIn(cell).push_back(&unit);
}

// Truncating towards zero gives the first column and row a cell's width of margin outside the map.
gUnitMgr::Cell gUnitMgr::GetCell(Vec2 point) const {
    const Vec2 cell = (point - m_topLeft) / GRID_SIZE;
    return {ToInt(cell.x), ToInt(cell.y)};
}

// Clamping keeps the indices inside the grid. An area wholly outside yields a first cell beyond
// the last, so the query's loops do not run: with 13 columns, columns 15 to 16 become 15 to 12.
gUnitMgr::CellRange gUnitMgr::GetCellRange(const Rect& area) const {
    const Cell first = GetCell(area.TopLeft());
    const Cell last = GetCell({area.Right(), area.Bottom()});
    return {{std::max(first.column, 0), std::max(first.row, 0)},
            {std::min(last.column, m_numCols - 1), std::min(last.row, m_numRows - 1)}};
}
