// The PayGo client of the file exchange: identification, capabilities,
// distinct copies and the acquirer data for the NFC-e.
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/clients/identificacao.h"
#include "devices/tef/clients/redespaygo.h"
#include "devices/tef/tefd.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {
// Inicializar compares the configured path with this one to tell whether the default is still in
// use.
const char* const kArqReqPadrao = "C:\\PAYGO\\REQ\\intpos.001";
}  // namespace

// The base parser runs first: the copies step falls back on its images and copies its NSU.
void TOrviTEFDRespPayGo::ConteudoToProperty() {
    TOrviTEFDRespTXT::ConteudoToProperty();
    detail::LerViasDiferenciadas(*this);
}

// Offers the line to the extra amounts first, then sends any sequence other than 0 to the base, so
// the switch sees only first-level fields.
void TOrviTEFDRespPayGo::ProcessarTipoInterno(const TOrviTEFLinha& linha) {
    if (detail::LerValoresAdicionais(*this, linha)) return;
    const std::string& s = linha.Informacao().AsString();
    if (linha.Sequencia() != 0) {
        TOrviTEFDRespTXT::ProcessarTipoInterno(linha);
        return;
    }
    switch (linha.Identificacao()) {
        case 739: {
            // The raw code is stored first and stays when it is not a positive number or the table
            // does not know it. A match replaces it with the fiscal code padded to three digits, 5
            // becoming "005".
            CodigoRedeAutorizada = s;
            NFCeSAT.CodCredenciadora = s;
            int codigo = 0;
            if (sys::TryStrToInt(util::Trim(s), codigo) && codigo > 0) {
                if (const TOrviTEFPayGoRede* rede = TabelaRedesPayGo().Find(codigo)) {
                    NFCeSAT.Bandeira = rede->FNomeTrad;
                    NFCeSAT.CNPJCredenciadora = rede->FCNPJ;
                    NFCeSAT.CodCredenciadora = ZerosEsquerda(sys::IntToStr(rede->FCodSATCFe), 3);
                }
            }
            break;
        }
        case 740:
            BIN = s;
            NFCeSAT.UltimosQuatroDigitos = util::RightStr(s, 4);
            break;
        case 741: NFCeSAT.DonoCartao = s; break;
        case 747: NFCeSAT.DataExpiracao = s; break;
        case 748:
            NomeAdministradora = s;
            // 739 can set the brand too, so the later of the two lines in the response wins.
            NFCeSAT.Bandeira = s;
            break;
        default: TOrviTEFDRespTXT::ProcessarTipoInterno(linha); break;
    }
}

TOrviTEFDPayGo::TOrviTEFDPayGo(TOrviTEFD* owner) : TOrviTEFDClassTXT(owner) {
    // "PagGo" is the name the backup copies of the shops already carry.
    Configurar(gpPayGo, "PagGo", "C:\\PAYGO\\REQ\\intpos.tmp", kArqReqPadrao, "C:\\PAYGO\\RESP\\intpos.sts",
               "C:\\PAYGO\\RESP\\intpos.001", "");
    // Inside a constructor the call resolves to this class's NovaResposta, even for a derived
    // object.
    SetResp(NovaResposta());
}

std::unique_ptr<TOrviTEFDResp> TOrviTEFDPayGo::NovaResposta() const { return std::make_unique<TOrviTEFDRespPayGo>(); }

// Adds one value per capability: withdrawal, discount and distinct copies give 4 + 1 + 2 + 8 = 15.
// With automatic payment the result is only 5, 6 or 4, the last when both or neither of withdrawal
// and discount are supported.
int TOrviTEFDPayGo::Capacidades() const {
    const TOrviTEFD& o = Owner();
    if (o.AutoEfetuarPagamento()) {
        if (o.SuportaSaque && !o.SuportaDesconto) return 5;
        if (o.SuportaDesconto && !o.SuportaSaque) return 6;
        return 4;
    }
    int n = 4;
    if (o.SuportaSaque) n += 1;
    if (o.SuportaDesconto) n += 2;
    if (fSuportaViasDiferenciadas) {
        n += 8;
        // The reduced copy is announced only together with distinct copies.
        if (o.ImprimirViaClienteReduzida) n += 16;
    }
    // 96 sets two bits at once, 32 and 64.
    if (fSuportaReajusteValor) n += 96;
    if (fSuportaNSUEstendido) n += 128;
    return n;
}

void TOrviTEFDPayGo::Inicializar() {
    if (Inicializado()) return;
    // A station with only the dial program installed talks to its files.
    if (ArqReq() == kArqReqPadrao && !sys::DirectoryExists(CaminhoLocal("C:\\PAYGO\\REQ")) &&
        sys::DirectoryExists(CaminhoLocal("C:\\TEF_DIAL\\req"))) {
        // All the paths move together, and before the base initialisation, which must see the
        // final ones. A request path changed from the default is never replaced.
        SetArqReq("C:\\TEF_DIAL\\req\\intpos.001");
        SetArqResp("C:\\TEF_DIAL\\resp\\intpos.001");
        SetArqSTS("C:\\TEF_DIAL\\resp\\intpos.sts");
        SetArqTemp("C:\\TEF_DIAL\\req\\intpos.tmp");
        SetGPExeName("C:\\TEF_DIAL\\tef_dial.exe");
    }
    TOrviTEFDClassTXT::Inicializar();
}

void TOrviTEFDPayGo::AdicionarIdentificacao() {
    detail::GravarIdentificacao(Req(), Owner().Identificacao, "225", Capacidades());
}

// The base call comes last because the fields added here must be in the request before it is
// finished.
void TOrviTEFDPayGo::FinalizarRequisicao() {
    VerificarRequisicaoIniciada();
    // 733 and 706 go with every request, also those (ATV, CNF, NCN) that
    // do not add the identification themselves.
    if (Req().Conteudo().AchaLinha(733, 0) < 0) AdicionarIdentificacao();
    detail::GravarDataHoraReferencia(Req());
    const std::string h = Req().Header();
    if (h == "CRT" || h == "ADM" || h == "CNC") Req().GravaInformacao(725, 0, "OrviTEFDPayGo 1.0.2");
    TOrviTEFDClassTXT::FinalizarRequisicao();
}

void TOrviTEFDPayGo::ProcessarResposta() {
    // Set before the base processes the response, so that the backup choice follows this response
    // and not the previous one.
    fSalvarBackup = Resp().Confirmar;
    TOrviTEFDClassTXT::ProcessarResposta();
}

}  // namespace devices::tef
