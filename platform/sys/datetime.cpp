#include "platform/sys/datetime.h"
