#include "platform/sys/format.h"
