#pragma once
// The builders of the machines' bonus games. Each builds its game hidden under parent (the machine scene's
// overlay, whose origin is the middle of the reel window) with every field wired, and answers the game's
// object, which the dispatcher shows to start it. fade is the full-screen image of the entry and exit
// transitions (outside the game's own object); games without a transition leave it alone.
class GameObject;
class Image;

GameObject* BuildNew1TheElfOfTheRoseBonus(GameObject* parent, Image* fade);
GameObject* BuildNew1VamoTrodOnTheLoafBonus(GameObject* parent, Image* fade);
GameObject* BuildNew2NightingaleBonus(GameObject* parent, Image* fade);
GameObject* BuildNew2TinSoldierBonus(GameObject* parent, Image* fade);
GameObject* BuildNew4TheSnowQueenBonusA(GameObject* parent, Image* fade);
GameObject* BuildNew4TheSnowQueenBonusB(GameObject* parent, Image* fade);
GameObject* BuildNew4ThumbelinaBonusA(GameObject* parent, Image* fade);
GameObject* BuildNew4ThumbelinaBonusB(GameObject* parent, Image* fade);
GameObject* BuildGrabCoin(GameObject* parent, Image* fade);
