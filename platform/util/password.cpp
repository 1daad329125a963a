#include "platform/util/password.h"
