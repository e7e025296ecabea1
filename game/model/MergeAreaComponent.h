// MergeAreaComponent: marks the merge area, the ground where bought fishermen land and
// free fishermen wait to be merged. No data.
#pragma once

#include "framework/IComponent.h"

class MergeAreaComponent : public Corvel::IComponent {};
