#pragma once
// What the text and transient exports read: a data window's view and the words table. The
// exports are plain functions over these, so they run and are tested without a window.

#include "presentation/data_set_view.h"
#include "presentation/pages.h"
#include "presentation/words.h"
