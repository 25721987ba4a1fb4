// The display names of the machines: the family tags taken out, a blank before every word, and the small
// words of a title written lower-case unless they open it.
#include <gtest/gtest.h>

#include "core/MachineTable.h"

TEST(MachineTableTest, DisplayNamesAreInTitleCase) {
    const struct {
        const char* scene;
        const char* shown;
    } cases[] = {
        {"New1VamoTheElfOfTheRose", " The Elf of the Rose"},
        {"New1VamoTrodOnTheLoaf", " Trod on the Loaf"},
        {"Old18200B7PeaPrincess", " Pea Princess"},
        {"New3atkTheLittleMatchGirl", " The Little Match Girl"},
        {"New4HexbreaThumbelina", " Thumbelina"},
        {"Old18200B7TinderBox", " Tinder Box"},
        {"LobbyScene2", " Lobby Scene2"},
        // A small word opening the name keeps its capital; one inside a word is no word of its own.
        {"OfMiceAndMen", " Of Mice and Men"},
        {"TheAnOnion", " The an Onion"},
        {"Anthem", " Anthem"},
        {"lowerStart", "lower Start"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MachineTable::GetLevelName(c.scene), c.shown) << c.scene;
}

TEST(MachineTableTest, EveryMachineTitleKeepsItsSmallWordsLowerCase) {
    for (const MachineInfo& row : MachineTable::All()) {
        const std::string title(row.title);
        for (const char* small : {" Of ", " The ", " A ", " An ", " And ", " In ", " On "})
            EXPECT_EQ(title.find(small), std::string::npos) << title;
        // Every machine's displayed name, short of its blank, is a title in the same case rules.
        const std::string shown = MachineTable::GetLevelName(row.Name());
        for (const char* small : {" Of ", " The ", " A ", " An ", " And ", " In ", " On "})
            EXPECT_EQ(shown.find(small, 1), std::string::npos) << shown;
    }
}
