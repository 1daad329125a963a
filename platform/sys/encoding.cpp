#include "platform/sys/encoding.h"
