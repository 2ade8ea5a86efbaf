// The generator's debug drawing places one ring per cell (three for endings) and one band per path step.
#include "engine/Scene.h"
#include "generation/Generation.h"

#include <gtest/gtest.h>

TEST(GenerationDebugDraw, RingsPerCellAndBandsPerStep) {
    Scene scene;
    Generation gen;
    gen.size = IntVector2(2, 1);
    gen.currGrid = {BoardCell(CellType::TYPE1, true), BoardCell()};
    gen.DrawCurrGrid();
    Mesh* m = gen.DebugMesh();
    // 16 segments of 4 vertices per ring: the ending has three rings, the empty cell one.
    EXPECT_EQ(m->vertices.size(), size_t(4 * 16 * 4));
    EXPECT_EQ(m->triangles.size(), size_t(4 * 16 * 6));
    // The first ring is centred on (0, 0) plus the offset, blue for the first kind.
    Vector3 sum;
    for (int i = 0; i < 64; ++i) sum += m->vertices[size_t(i)];
    EXPECT_NEAR(sum.x / 64, gen.drawOffset.x, 1e-4);
    EXPECT_NEAR(sum.y / 64, gen.drawOffset.y, 1e-4);
    EXPECT_EQ(m->colors[0], Color(0, 0, 1, 1));
    EXPECT_EQ(m->colors.back(), Color::White());

    BetterList<IntVector2> path{IntVector2(0, 0), IntVector2(1, 0), IntVector2(1, 1)};
    gen.DrawTavo(path, Color(1, 0, 0, 1));
    EXPECT_EQ(m->vertices.size(), size_t(4 * 16 * 4 + 2 * 4));
    gen.ClearDebugDrawing();
    EXPECT_TRUE(m->vertices.empty());
}

TEST(GenerationDebugDraw, DrawsTheGridOfTheLastGeneration) {
    Scene scene;
    Generation gen;
    gen.sizex = 4;
    gen.sizey = 4;
    gen.tavo1Length = 4;
    gen.tavo2Length = 4;
    gen.seed = 5;
    bool success = false;
    auto level = gen.GenerateGameBoard(success);
    ASSERT_TRUE(level && success);
    ASSERT_EQ(gen.currGrid.size(), size_t(gen.size.x * gen.size.y));
    gen.DrawCurrGrid();
    EXPECT_GE(gen.DebugMesh()->vertices.size(), gen.currGrid.size() * 64);
}
