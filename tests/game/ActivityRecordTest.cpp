// The three activity records: members, JSON types, the "nivelMaximo" and "exito" rules and the
// rounding of "tiempoTotal".
#include "game/ActivityRecord.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <string>

namespace {

// Parsing throws on malformed text, so a broken record fails the test that reads it. Comparing the
// resulting objects ignores the order of members.
boost::json::object parsed(const std::string& text) {
    return boost::json::parse(text).as_object();
}

TEST(ActivityRecord, GameStartedAndLevelChosenCarryIntegersAndTheLanguage) {
    EXPECT_EQ(parsed(ActivityRecord::GameStarted("Spanish", true)),
              parsed(R"({"llamado":1,"idioma":"Spanish","creditos":1})"));
    EXPECT_EQ(parsed(ActivityRecord::GameStarted("English", false)).at("creditos"), 0);
    // Levels are passed as indexes from 0 and recorded from 1, so index 2 becomes "nivel" 3.
    const auto chosen = parsed(ActivityRecord::LevelChosen(2));
    EXPECT_EQ(chosen, parsed(R"({"llamado":2,"nivel":3})"));
    EXPECT_TRUE(chosen.at("nivel").is_int64());
}

// Traced through: index 2 gives "nivel" 3; it beats the highest passed index 1, so "nivelMaximo"
// is 3 as well. 60 seconds over 8 sums is 7.5, 95.4 rounds to 95, and star index 1 gives 2
// "estrellas".
TEST(ActivityRecord, PassingANewLevelCountsItInNivelMaximo) {
    ActivityRecord::LevelEnd end;
    end.action = "Finished";
    end.currentLevelIndex = 2;
    end.highestSuccessfulLevel = 1;
    end.highestStar = 1;
    end.mouseClicks = 40;
    end.numSums = 8;
    end.timePlayed = 60.0f;
    end.secondsSinceStart = 95.4f;
    const auto record = parsed(ActivityRecord::LevelEnded(end));
    EXPECT_EQ(record, parsed(R"({"llamado":3,"nivel":3,"nivelMaximo":3,"acciones":40,"sumas":8,
        "tiempo":60,"tiempoSuma":7.5,"exito":1,"tiempoTotal":95,"estrellas":2})"));
    // A JSON number with a point, whatever separator the texts on screen use.
    EXPECT_NE(ActivityRecord::LevelEnded(end).find(R"("tiempoSuma":7.5)"), std::string::npos);
    // The list leaves out "tiempo", "tiempoSuma" and "tiempoTotal", which come from float inputs.
    for (const char* integer :
         {"llamado", "nivel", "nivelMaximo", "acciones", "sumas", "exito", "estrellas"}) {
        EXPECT_TRUE(record.at(integer).is_int64()) << integer;
    }
}

// One row of the table below: the first four members after the name's column are inputs to
// LevelEnd or describe it, the last three are the expected numbers. Indexes start at 0 and -1
// stands for none.
struct EndCase {
    const char* name;
    std::optional<std::string> action;
    int currentLevel;
    int highestPassed;
    int star;
    int nivelMaximo;
    int exito;
    int estrellas;
};

// The rows pin three rules. "exito" is 1 when the action is "Finished" and the star is at least 0.
// "estrellas" is star + 1 however the level ended. "nivelMaximo" is the highest passed index + 1,
// raised to the current level + 1 only on success: current 1 over highest 0 gives 2, yet the same
// pair without a star stays at 1.
TEST(ActivityRecord, NivelMaximoExitoAndEstrellasFollowTheWayTheLevelEnded) {
    const EndCase cases[] = {
        {"new level passed", "Finished", 1, 0, 0, 2, 1, 1},
        {"passed level replayed", "Finished", 0, 2, 2, 3, 1, 3},
        {"finished without a star", "Finished", 1, 0, -1, 1, 0, 0},
        {"quit with a star already earned", "Quit", 1, 0, 1, 1, 0, 2},
        {"nothing passed, quit", "Quit", 0, -1, -1, 0, 0, 0},
        {"unknown action", "Other", 0, -1, 0, 0, 0, 1},
    };
    for (const EndCase& c : cases) {
        ActivityRecord::LevelEnd end;
        end.action = c.action;
        end.currentLevelIndex = c.currentLevel;
        end.highestSuccessfulLevel = c.highestPassed;
        end.highestStar = c.star;
        const auto record = parsed(ActivityRecord::LevelEnded(end));
        // The row's name is added to the message because all rows share one test.
        EXPECT_EQ(record.at("nivelMaximo"), c.nivelMaximo) << c.name;
        EXPECT_EQ(record.at("exito"), c.exito) << c.name;
        EXPECT_EQ(record.at("estrellas"), c.estrellas) << c.name;
    }
}

TEST(ActivityRecord, TiempoSumaIsZeroWithoutSolvedPuzzlesAndAFloatOtherwise) {
    ActivityRecord::LevelEnd end;
    end.action = "Quit";
    end.timePlayed = 12.5f;
    // numSums has not been set yet, so 12.5 seconds must give 0 here and not a division by zero.
    EXPECT_EQ(parsed(ActivityRecord::LevelEnded(end)).at("tiempoSuma"), 0);
    end.numSums = 3;
    // Written in the shortest text that reads back to the same float.
    EXPECT_EQ(
        static_cast<float>(parsed(ActivityRecord::LevelEnded(end)).at("tiempoSuma").to_number<double>()),
        12.5f / 3.0f);
}

TEST(ActivityRecord, TiempoTotalRoundsHalvesToTheEvenNeighbour) {
    // The halves are exact in a float, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4.
    // The values just beside 2.5 show that anything off the tie goes to the nearer number.
    const std::pair<float, float> cases[] = {{2.5f, 2.0f},    {3.5f, 4.0f},    {0.5f, 0.0f},
                                             {2.4999f, 2.0f}, {2.5001f, 3.0f}, {7.0f, 7.0f}};
    for (const auto& [seconds, rounded] : cases) {
        EXPECT_EQ(ActivityRecord::RoundHalfToEven(seconds), rounded) << seconds;
    }
    ActivityRecord::LevelEnd end;
    end.secondsSinceStart = 3.5f;
    // Shows that the record itself rounds: cutting off the fraction would give 3.
    EXPECT_EQ(parsed(ActivityRecord::LevelEnded(end)).at("tiempoTotal"), 4);
}

}  // namespace
