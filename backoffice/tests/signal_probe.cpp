// Mirvanel as started from the desktop, with the demo station's sign-in and
// company choice answered from here: prints "ready" once the main window is
// up, so a test can end it with a signal there.
#include <backoffice/company_form.h>
#include <backoffice/login_form.h>
#include <backoffice/main_form.h>
#include <backoffice/startup.h>
#include <db/demo_station.h>

#include <platform/db/engine.h>
#include <platform/ui/application.h>

#include <QTimer>

#include <cstdio>

namespace ui = platform::ui;

int main(int argc, char** argv) {
    ui::Application::BlockTerminationSignals();
    ui::Application::SetModalHook([](ui::Form& f) {
        if (auto* login = dynamic_cast<backoffice::TFrmSenha*>(&f)) {
            login->Edtsenha->SetText(db::kDemoAdminPassword);
            login->BtnOKClick();
        } else if (auto* escolha = dynamic_cast<backoffice::TFrmSelEmp*>(&f)) {
            auto* pronto = new QTimer;
            QObject::connect(pronto, &QTimer::timeout, [pronto] {
                if (!backoffice::FrmMenu() || !backoffice::FrmMenu()->Showing()) return;
                pronto->stop();
                std::printf("ready\n");
                std::fflush(stdout);
            });
            pronto->start(20);
            escolha->BtnOk->Click();
        }
    });
    const int rc = backoffice::RunMirvanel(argc, argv);
    std::printf("signal %d\n", ui::Application::TerminationSignal());
    platform::db::ExitAfterEngine(rc);
}
