#pragma once
// The start-up of MVNFCe through the program shell (common/program_shell.h):
// one copy per station, the configured-station gate (config_paf.mvpdv), then
// the long-lived objects in their order, the data module's sequence
// (settings, auxiliary file, connection, schema checks, sale generator,
// sign-in, account archive, printer) and the main form.
#include "pos/config/configurador.h"
#include "pos/core/estacao_unica.h"
#include "pos/core/impressora.h"
#include "pos/forms/janelas.h"
#include "pos/forms/main_form.h"
#include "pos/forms/modulos.h"

#include <devices/ecf/emulated/ecfvirtual.h>
#include <devices/ecf/ui/janela.h>
#include "pos/sale/fiscal.h"

#include <fiscal/nfe/danfe/danfce.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <fiscal/paf/aac.h>
#include <fiscal/paf/ead.h>

#include <functional>
#include <platform/ui/extctrls.h>

#include <memory>
#include <string>
#include <vector>

namespace pos {

inline constexpr const char* kMutex = "mvnfce_pdv.drvl";
using config::kArquivoAuxiliar;

// Command-line globals: user, one-time sign-in token file, sale file.
struct Parametros {
    std::string ParamUsuario, ParamSenha, ParamArquivoVenda;
};
Parametros LeParametros(int argc, char** argv);
// The same from the arguments after the program's name.
Parametros LeParametros(const std::vector<std::string>& args);

// The station's database from dovuzazodav.ini of `pasta` with the settings'
// database account (or MV_DB_PASSWORD).
platform::db::ConnectionSettings Conexao(const std::string& pasta);

// What the program keeps alive from start to end, in creation order.
struct Programa {
    std::unique_ptr<TFrmPadraoPafECf> FrmPadraoPafECf;
    std::unique_ptr<TfrmMenuBalcao> frmMenuBalcao;
    std::unique_ptr<TDM> DM;
    std::unique_ptr<TDMHotel> DMHotel;
    std::unique_ptr<TdmRegistrosdoPaf> dmRegistrosdoPaf;
    std::unique_ptr<TDMRelatorios> DMRelatorios;
    std::unique_ptr<TfEnvioPendentes> fEnvioPendentes;
    // Owned by the data module in the original.
    std::unique_ptr<devices::ecf::TOrviECFVirtual> ECFVirtual;  // the station's virtual printer, when chosen
    // The printer driver's wait window and message boxes (retry question, paper, test box);
    // made for the driver of the station's model and outliving the printer.
    std::unique_ptr<devices::ecf::TOrviECFJanelaForm> JanelaECF;
    std::unique_ptr<devices::ecf::TOrviECFMensagensUI> MensagensECF;
    std::unique_ptr<devices::ecf::TOrviECF> ECF;
    std::unique_ptr<fiscal::paf::TOrviAAC> OrviAAC1;
    // The signature of the PAF-ECF files, keyed from paf_chaves.ini.
    std::unique_ptr<fiscal::paf::TOrviEAD> EAD1;
    std::unique_ptr<TFiscalECF> Fiscal;
    std::unique_ptr<fiscal::nfe::TOrviNFe> NFCe;
    // The DANFCe printer (Danfcenaofiscal) and the sale's fiscal procedures.
    std::unique_ptr<fiscal::nfe::danfe::TOrviNFeDANFCeFortes> DANFCe;
    std::unique_ptr<TProcedimentosFiscais> Procedimentos;
    // The web-service progress window, made by the NFC-e's first status.
    std::unique_ptr<TfrmStatus> frmStatus;
    std::unique_ptr<TfrmStatusGerando> frmStatusGerando;
    bool ErroArquivoAuxiliar = false;
    // The command line's sale file, handed to the first sale screen.
    std::string ParamArquivoVenda;
    // The company's PDF folder (DANFCe, receipts), known after sign-in.
    std::string PastaPDF;
    // Renews the seat's heartbeat while the program runs (last: it goes first).
    std::unique_ptr<PulsoDoAssento> PulsoAssento;
};

// The NFC-e component's status event: the status window shows what is being
// sent and hides when the component is idle again.
void NFCeStatusChange(Programa& p);

// The closing's pre-sale conversion writes its sale rows through `f`.
void LigaVendaPreVenda(TFiscalECF& ecf, TProcedimentosFiscais& f);

// The data module's creation sequence. False when the program must end
// (the reason was shown).
bool CriaDataModule(Programa& p, const Parametros& args);

// Vendas of the main form: the sale screen with Tag 0; leaving it otherwise
// than with F1 ends the program.
void AbreTelaVendas(Programa& p);

// The objects after the data module (TDMHotel ... TfEnvioPendentes), wired
// to the data module, the printer and the main form.
void CriaObjetosDaPartida(Programa& p);

// The whole program; returns the exit code. `aoExecutar` sees the program's
// objects just before the main form runs (tests).
int RunMVNFCe(int argc, char** argv, const std::function<void(Programa&)>& aoExecutar = {});

}  // namespace pos
