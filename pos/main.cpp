// MVNFCe, the point of sale.
#include "pos/startup.h"

#include <platform/ui/application.h>

int main(int argc, char** argv) {
    // Before Qt and the first attach, so SIGTERM and SIGINT end the program
    // through its event loop, as its own exit does.
    platform::ui::Application::BlockTerminationSignals();
    return pos::RunMVNFCe(argc, argv);
}
