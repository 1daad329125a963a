#include "platform/sys/error.h"
