#pragma once
// The start-up of Mirvanel through the program shell (common/program_shell.h),
// step by step: title, main form, data module (settings, connection, login
// with the version check, company choice), then the objects every later form
// finds alive.
#include "backoffice/purchases/dmi.h"
#include "backoffice/dm.h"
#include "backoffice/fiscal/efd_modules.h"
#include "backoffice/main_form.h"
#include "backoffice/sales/deleta_os.h"

#include <common/dialog.h>
#include <fiscal/mdfe/status_mdfe.h>

#include <future>
#include <memory>

namespace backoffice {

inline constexpr const char* kTituloAplicacao = "Mirvanel -  Sistemas de Automação Comercial Inteligente ";

// Reads the settings, connects and runs the login (and inside it the company
// choice). Erro when the program must end on a failure (Caixa is no whole
// number, the version differs); Saiu when the user left the login or the
// company choice.
enum class Partida { Ok, Erro, Saiu };
// `conexao`: the settings and connection already under way (TDM::LeConfiguracaoEConecta
// started by the program while its windows are made); none: made here.
Partida CriaDataModule(TDM& dm, std::future<void>* conexao = nullptr);

// Orders 3 to 8 of the start-up, alive until the end.
struct ObjetosDaPartida {
    std::unique_ptr<sales::TfrmDeletaOS> frmDeletaOS;
    std::unique_ptr<purchases::TDMI> DMI;
    std::unique_ptr<fiscal::TDMefd> DMefd;
    std::unique_ptr<common::TfrmDialog> frmDialog;
    std::unique_ptr<fiscal::TdmEFDFiscal> dmEFDFiscal;
    std::unique_ptr<::fiscal::mdfe::TfrmStatusMDFe> frmStatusMDFe;
};
ObjetosDaPartida CriaObjetosDaPartida();

// The whole program; returns the exit code.
int RunMirvanel(int argc, char** argv);

}  // namespace backoffice
