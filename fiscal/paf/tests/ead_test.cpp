#include "fiscal/paf/ead.h"
#include <gtest/gtest.h>
