// The clients that speak the file exchange unchanged, and the clients of a
// later stage that are listed but not yet usable.
#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"
#include <platform/util/text.h>

#include <stdexcept>

namespace devices::tef {

namespace {

// What tells the file-exchange clients apart: kind, name, exchange files and program.
struct TVarianteArquivo {
    // Key of the row: the constructor of TOrviTEFDClassVariante compares it with the kind asked
    // for, so of two rows with the same kind the second would never be reached.
    TOrviTEFDTipo tipo;
    const char* nome;
    // Full paths, with the program last. An empty gpExeName means that the program's place is
    // worked out later, as TOrviTEFDAuttar does.
    const char *arqTemp, *arqReq, *arqSTS, *arqResp, *gpExeName;
};

// A new file-exchange kind needs a row here, or its constructor throws. gpTefDial, gpTefDirecao
// and gpTefDialScopeGetcard use the same four exchange files, so a change to that folder has to be
// made in the three rows.
constexpr TVarianteArquivo kVariantes[] = {
    {gpTefDial, "TEF_DIAL", "C:\\TEF_DIAL\\req\\intpos.tmp", "C:\\TEF_DIAL\\req\\intpos.001", "C:\\TEF_DIAL\\resp\\intpos.sts", "C:\\TEF_DIAL\\resp\\intpos.001", "C:\\TEF_DIAL\\tef_dial.exe"},
    {gpTefDisc, "TEF_Disc", "C:\\TEF_Disc\\req\\intpos.tmp", "C:\\TEF_Disc\\req\\intpos.001", "C:\\TEF_Disc\\resp\\intpos.sts", "C:\\TEF_Disc\\resp\\intpos.001", "C:\\TEF_Disc\\tef_Disc.exe"},
    {gpHiperTef, "HiperTEF", "c:\\HiperTEF\\req\\IntPos.tmp", "C:\\HiperTEF\\req\\IntPos.001", "C:\\HiperTEF\\resp\\IntPos.sts", "C:\\HiperTEF\\resp\\IntPos.001", "C:\\HiperTEF\\HiperTEF.exe"},
    {gpTefGpu, "TEF_GPU", "C:\\TEF_GPU\\req\\intpos.tmp", "C:\\TEF_GPU\\req\\intpos.001", "C:\\TEF_GPU\\resp\\intpos.sts", "C:\\TEF_GPU\\resp\\intpos.001", "C:\\TEF_GPU\\GPU.exe"},
    {gpTefAuttar, "TEFAuttar", "C:\\Auttar_TefIP\\req\\intpos.tmp", "C:\\Auttar_TefIP\\req\\intpos.001", "C:\\Auttar_TefIP\\resp\\intpos.sts", "C:\\Auttar_TefIP\\resp\\intpos.001", ""},
    {gpGoodCard, "GoodCard", "C:\\good\\gettemp.dat", "C:\\good\\getreq.dat", "C:\\good\\getstat.dat", "C:\\good\\getresp.dat", "C:\\good\\GETGoodMed.exe"},
    {gpFoxWin, "FwTEF", "C:\\FwTEF\\req\\intpos.tmp", "C:\\FwTEF\\req\\intpos.001", "C:\\FwTEF\\rsp\\intpos.sts", "C:\\FwTEF\\rsp\\intpos.001", "C:\\FwTEF\\bin\\FwTEF.exe"},
    {gpPetrocard, "PetroCard", "C:\\CardTech\\req\\intpos.tmp", "C:\\CardTech\\req\\intpos.001", "C:\\CardTech\\resp\\intpos.sts", "C:\\CardTech\\resp\\intpos.001", "C:\\CardTech\\sac.exe"},
    {gpCrediShop, "CrediShop", "C:\\tef_cshp\\req\\intpos.tmp", "C:\\tef_cshp\\req\\intpos.001", "C:\\tef_cshp\\resp\\intpos.sts", "C:\\tef_cshp\\resp\\intpos.001", "C:\\tef_cshp\\vpos_tef.exe"},
    {gpConvCard, "ConvCard", "C:\\ger_convenio\\tx\\crtsol.tmp", "C:\\ger_convenio\\tx\\crtsol.001", "C:\\ger_convenio\\rx\\crtsol.ok", "C:\\ger_convenio\\rx\\crtsol.001", "C:\\ger_convcard\\convcard.exe"},
    {gpCliSiTefModular, "CliSiTefModular", "C:\\Client\\req\\intpos.tmp", "C:\\Client\\req\\intpos.001", "C:\\Client\\resp\\intpos.sts", "C:\\Client\\resp\\intpos.001", "C:\\Client\\ClientSiTef.exe"},
    {gpTefDirecao, "TEF_Direcao", "C:\\TEF_DIAL\\req\\intpos.tmp", "C:\\TEF_DIAL\\req\\intpos.001", "C:\\TEF_DIAL\\resp\\intpos.sts", "C:\\TEF_DIAL\\resp\\intpos.001", "C:\\DPOS8\\Bin\\GPDirecao.exe"},
    {gpTefDialScopeGetcard, "Dial_ScopeGetcard", "C:\\TEF_DIAL\\req\\intpos.tmp", "C:\\TEF_DIAL\\req\\intpos.001", "C:\\TEF_DIAL\\resp\\intpos.sts", "C:\\TEF_DIAL\\resp\\intpos.001", "C:\\TEF_DIAL\\tef_dial.exe"},
    {gpTefElgin, "TEF_Elgin", "C:\\Cliente\\req\\intpos.tmp", "C:\\Cliente\\req\\intpos.001", "C:\\Cliente\\resp\\intpos.sts", "C:\\Cliente\\resp\\intpos.001", "C:\\ELGIN\\TEFPassivo\\E1_TEFPay_Passivo.exe"},
};

}  // namespace

// Shared by clients with and without exchange files: TOrviTEFDClassIndisponivel and
// TOrviTEFDVeSPague pass empty paths and keep just the kind and the name, which their messages and
// log lines use.
void TOrviTEFDClass::Configurar(TOrviTEFDTipo tipo, const std::string& nome, const std::string& arqTemp,
                                const std::string& arqReq, const std::string& arqSTS, const std::string& arqResp,
                                const std::string& gpExeName) {
    SetArqTemp(arqTemp);
    SetArqReq(arqReq);
    SetArqSTS(arqSTS);
    SetArqResp(arqResp);
    SetGPExeName(gpExeName);
    SetTipo(tipo);
    Name = nome;
}

// Linear search, first match wins. For gpFoxWin the row found sets Name to FwTEF, the request file
// to C:\FwTEF\req\intpos.001 and the answer file to C:\FwTEF\rsp\intpos.001.
TOrviTEFDClassVariante::TOrviTEFDClassVariante(TOrviTEFD* owner, TOrviTEFDTipo tipo) : TOrviTEFDClassTXT(owner) {
    for (const TVarianteArquivo& v : kVariantes)
        if (v.tipo == tipo) {
            Configurar(tipo, v.nome, v.arqTemp, v.arqReq, v.arqSTS, v.arqResp, v.gpExeName);
            return;
        }
    // Reached when no row has this kind. The message carries the kind's number, and the object is
    // not built.
    throw std::out_of_range("TEF: tipo sem variante de arquivo: " + std::to_string(tipo));
}

// The base constructor has already applied the table row, whose program is empty; the body then
// fills it in. On 64-bit Windows ProgramFiles(x86) is set and is tried first, giving for instance
// C:\Program Files (x86)\Auttar\IntegradorTEF-IP.exe; 32-bit Windows has just ProgramFiles.
TOrviTEFDAuttar::TOrviTEFDAuttar(TOrviTEFD* owner) : TOrviTEFDClassVariante(owner, gpTefAuttar) {
    std::string pasta = platform::util::Trim(LerVariavelAmbiente("ProgramFiles(x86)"));
    if (pasta.empty()) pasta = platform::util::Trim(LerVariavelAmbiente("ProgramFiles"));
    if (!pasta.empty()) SetGPExeName(pasta + "\\Auttar\\IntegradorTEF-IP.exe");
    // Last resort when both variables are blank, so that the client still has a program path to
    // start.
    if (GPExeName().empty()) SetGPExeName("C:\\Program Files (x86)\\Auttar\\IntegradorTEF-IP.exe");
}

// Field 99-000 is written with value 1 when a CRT or CNF request is closed while other answers are
// still pending. It has to go in before the base method, which finishes the request.
void TOrviTEFDAuttar::FinalizarRequisicao() {
    VerificarRequisicaoIniciada();
    const std::string h = Req().Header();
    if ((h == "CRT" || h == "CNF") && !Owner().RespostasPendentes().Vazia()) Req().GravaInformacao(99, 0, "1");
    TOrviTEFDClassTXT::FinalizarRequisicao();
}

bool TOrviTEFDElgin::PIX(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                         int moeda) {
    // Checked first, so that a refused amount leaves no request begun.
    VerificarValorTransacao(valor);
    IniciarRequisicao("PIX");
    Req().SetDocumentoVinculado(documentoVinculado);
    Req().SetValorTotal(valor);
    Req().SetMoeda(moeda);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

// Known by kind and name alone. Building the object succeeds; the error comes when the client is
// initialised or its program is started.
TOrviTEFDClassIndisponivel::TOrviTEFDClassIndisponivel(TOrviTEFD* owner, TOrviTEFDTipo tipo, const std::string& nome)
    : TOrviTEFDClass(owner) {
    Configurar(tipo, nome, "", "", "", "", "");
}

void TOrviTEFDClassIndisponivel::Inicializar() {
    throw EOrviTEFDErro("Gerenciador Padrão " + Name + " não disponível nesta instalação");
}

void TOrviTEFDClassIndisponivel::AtivarGP() {
    throw EOrviTEFDErro("Gerenciador Padrão " + Name + " não disponível nesta instalação");
}

}  // namespace devices::tef
