#include "platform/sys/single_instance.h"
