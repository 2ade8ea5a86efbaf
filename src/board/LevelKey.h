// A key that is equal for two levels exactly when one is the other turned, mirrored or recoloured.
#pragma once
#include "board/BoardData.h"

#include <string>

// The smallest of the level's eight turned and mirrored forms, each written with its shape kinds renamed
// in order of first appearance, so swapping the colours of kinds gives the same key too.
std::string LevelKey(const BoardLayout& layout);
