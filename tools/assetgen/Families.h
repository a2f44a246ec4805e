#pragma once
// One generator per asset family; each writes its files and manifest entries through the writer.
#include "AssetWriter.h"
#include "Humanoid.h"

namespace assetgen {

void generateItems(AssetWriter& out);
void generateKnights(AssetWriter& out);
void generateEnemies(AssetWriter& out);
void generateBosses(AssetWriter& out);
void generateFx(AssetWriter& out);
void generateWorld(AssetWriter& out);
void generateUi(AssetWriter& out);
void generateScreens(AssetWriter& out);
void generateHub(AssetWriter& out);
void generateTutorial(AssetWriter& out);
void generateAds(AssetWriter& out);
void generateGlyphs(AssetWriter& out);
void generateAudio(AssetWriter& out);

// The look of unit 0 … 5, shared by the knight sprites and the portraits.
HumanoidLook knightLook(int unit);

}  // namespace assetgen
