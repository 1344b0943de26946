// Card is a header-only value type; this unit only proves that its header compiles on its own.
#include "model/card.h"
