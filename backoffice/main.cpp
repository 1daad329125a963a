// Mirvanel, the back office.
#include "backoffice/startup.h"

#include <platform/ui/application.h>

int main(int argc, char** argv) {
    // Before Qt and the first attach, so SIGTERM and SIGINT end the program
    // through its event loop, as its own exit does.
    platform::ui::Application::BlockTerminationSignals();
    return backoffice::RunMirvanel(argc, argv);
}
