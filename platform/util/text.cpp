#include "platform/util/text.h"
