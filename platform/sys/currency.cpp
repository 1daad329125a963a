#include "platform/sys/currency.h"
