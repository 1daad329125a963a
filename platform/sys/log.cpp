#include "platform/sys/log.h"
