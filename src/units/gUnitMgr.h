#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/Constants.h"
#include "platform/Rect.h"

class gTower;
class gUnit;
class gUnitDesc;

// Owns every unit of a battle, steps them, and finds them by place in a grid of square cells. A unit flagged
// for deletion is destroyed on the next pass, but stays readable for as long as the manager lives. Giants are
// never in the grid: they are found through the physics world.
class gUnitMgr {
public:
    static constexpr int GRID_SIZE = 50;

    gUnitMgr();
    ~gUnitMgr();

    void Initialize(double left, double top, int width, int height);
    void Destroy();
    void Update();

    // Makes a unit or a giant with its clip, as the descriptor says, and adds it. What is left to the caller
    // is its lane, its edge, its skills and its top-level state.
    gUnit& Spawn(std::shared_ptr<const gUnitDesc> desc, Vec2 position, Party party, gTower* tower = nullptr);
    // The same, but the unit is not stepped until it is given to AddUnit.
    gUnit& Create(std::shared_ptr<const gUnitDesc> desc, Vec2 position, Party party, gTower* tower = nullptr);

    // Neither puts the unit into the grid.
    gUnit& AddUnit(std::unique_ptr<gUnit> unit);
    void AddUnit(gUnit& created);
    void RemoveUnit(gUnit& unit);

    int GetNumUnits() const { return static_cast<int>(m_units.size()); }
    gUnit* GetUnit(int index) const { return m_units.at(static_cast<std::size_t>(index)); }
    // Walk it by index if the walk can add units.
    const std::vector<gUnit*>& GetUnits() const { return m_units; }

    // A unit outside the grid stays unregistered. During a query only UpdateUnit is allowed, and it waits
    // for the next pass.
    void RegisterUnit(gUnit& unit);
    void UnregisterUnit(gUnit& unit);
    void UpdateUnit(gUnit& unit);

    // Calls visit(gUnit&) for every unit in a cell that the area touches, row by row; the exact test is the
    // visitor's. A visitor that returns a bool ends the query with false. Queries may nest.
    template <class Visitor>
    void QueryAABB(const Rect& area, Visitor&& visit) {
        const CellRange range = GetCellRange(area);
        const QueryLock lock(m_lockDepth);
        for (int row = range.first.row; row <= range.last.row; ++row) {
            for (int column = range.first.column; column <= range.last.column; ++column) {
                for (gUnit* unit : UnitsIn({column, row})) {
                    if constexpr (std::is_void_v<std::invoke_result_t<Visitor&, gUnit&>>) {
                        visit(*unit);
                    } else if (!visit(*unit)) {
                        return;
                    }
                }
            }
        }
    }

    // The same over the square around a circle.
    template <class Visitor>
    void QueryAround(Vec2 centre, double radius, Visitor&& visit) {
        QueryAABB(Rect::Around(centre, 2 * radius, 2 * radius), visit);
    }

private:
    struct gGridCell {
        std::vector<gUnit*> Units;
    };

    struct Cell {
        int column;
        int row;
    };

    struct CellRange {
        Cell first;
        Cell last;
    };

    class QueryLock {
    public:
        explicit QueryLock(int& depth) : m_depth(depth) { ++m_depth; }
        ~QueryLock() { --m_depth; }

    private:
        int& m_depth;
    };

    Cell GetCell(Vec2 point) const;
    CellRange GetCellRange(const Rect& area) const;
    void PutInCell(gUnit& unit, Cell cell);
    std::vector<gUnit*>& UnitsIn(Cell cell) {
        return m_cells[static_cast<std::size_t>(cell.column + cell.row * m_numCols)].Units;
    }

    std::vector<gGridCell> m_cells;
    Vec2 m_topLeft;
    int m_numRows = 0;
    int m_numCols = 0;
    int m_lockDepth = 0;
    int m_frameSwitch = 0;
    std::vector<gUnit*> m_delayedUpdates;
    std::vector<gUnit*> m_units;
    std::vector<std::unique_ptr<gUnit>> m_owned;
};
