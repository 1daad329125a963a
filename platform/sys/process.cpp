#include "platform/sys/process.h"
