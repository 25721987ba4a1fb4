#pragma once
// The machine's holder of its reel strips: the reel columns in scene order, one strip per column read
// for the machine's current mode, and the pool of symbols the machine has pictures for. The symbol rule
// of the evaluation (IsSpecialType) is a pure static and needs no machine.
#include <vector>

#include "core/CardType.h"
#include "core/LevelData.h"
#include "engine/Component.h"

class StackScript;

class CardsTypeSetting : public Component {
public:
    COMPONENT(CardsTypeSetting)

    static CardsTypeSetting* instance;

    // The machine's reel columns in the order they stand in the scene, hidden ones included.
    std::vector<StackScript*> listStacks;
    // One strip per reel column, in column order.
    std::vector<ReelStrip> listStackTypes;
    // Every symbol of the machine's picture map except Null, in the map's order.
    std::vector<CardType> listAllCardTypes;

    // The symbols that count anywhere in the window and never join a payline run.
    static constexpr bool IsSpecialType(CardType type) { return ::IsSpecialType(type); }

    // Finds the reel columns, then reads the strips of the current machine's mode for them. Answers false
    // (the loader has logged why) when the strips cannot be built; listStackTypes is then empty.
    bool GetData();
    // The symbol pool from the current machine's picture map.
    void InitAllCardTypes();

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
