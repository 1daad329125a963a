// The TicketCar client: a key-value request with the sale's item data, the
// program started for every request, a status and a response file.
#include <cmath>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {
std::string Inteiro(double v) { return sys::IntToStr(std::llround(v)); }
}  // namespace

TOrviTEFDTicketCar::TOrviTEFDTicketCar(TOrviTEFD* owner) : TOrviTEFDClassDireta(owner) {
    Configurar(gpTicketCar, "TicketCar", "C:\\TCS\\TX\\INTTCS.tmp", "C:\\TCS\\TX\\INTTCS.001",
               "C:\\TCS\\RX\\INTTCS.RET", "C:\\TCS\\RX\\INTTCS.001", "C:\\TCS\\tcs.exe");
    SetResp(NovaResposta());
}

std::unique_ptr<TOrviTEFDResp> TOrviTEFDTicketCar::NovaResposta() const {
    return std::make_unique<TOrviTEFDRespTicketCar>();
}

void TOrviTEFDTicketCar::Inicializar() {
    if (Inicializado()) return;
    // Without the host's item data a payment request cannot be built.
    if (!OnObtemDadosVenda) throw EOrviTEFDErro("Evento \"OnObtemDadosVenda\" não programado");
    if (AtualizaPrecos && !OnObtemListaProdutos) throw EOrviTEFDErro("Evento \"OnObtemListaProdutos\" não programado");
    TOrviTEFDClassDireta::Inicializar();
}

void TOrviTEFDTicketCar::AtivarGP() { throw EOrviTEFDErro("AtivarGP não se aplica a " + Name); }

std::vector<std::string> TOrviTEFDTicketCar::MontarRequisicao(const std::string& header, double valor) {
    if (header == "ADM" && AtualizaPrecos) {
        if (!OnObtemListaProdutos) throw EOrviTEFDErro("Evento \"OnObtemListaProdutos\" não programado");
        std::vector<std::string> lista;
        OnObtemListaProdutos(lista);
        return lista;
    }
    const TDateTime agora = Owner().Agora();
    const std::string segundos =
        sys::IntToStr(sys::HourOf(agora) * 3600 + sys::MinuteOf(agora) * 60 + sys::SecondOf(agora));
    if (header != "CRT") return {"500-000 = " + header, "501-000 = " + segundos, "999-999 = 0"};

    if (!OnObtemDadosVenda) throw EOrviTEFDErro("Evento \"OnObtemDadosVenda\" não programado");
    int numGNF = 0, numCOO = 0, numCNF = 0, codProduto = 0, indProdServ = 0, indISS = 0, posTotalizador = 0;
    std::string codTCS, descricao;
    double quant = 0, desconto = 0, unitario = 0;
    OnObtemDadosVenda(numGNF, numCOO, numCNF, codProduto, indProdServ, indISS, posTotalizador, codTCS, descricao, quant,
                      desconto, unitario);
    // Every number goes out, zeros too (the program expects "508-000 = 0").
    std::vector<std::string> l = {
        "500-000 = CRT",
        "501-000 = " + segundos,
        "502-000 = " + sys::IntToStr(NumCaixa),
        "503-000 = " + sys::IntToStr(numGNF),
        "504-000 = " + sys::IntToStr(numCOO),
        "505-000 = " + sys::IntToStr(NumLoja),
    };
    if (!codTCS.empty()) l.push_back("506-000 = " + codTCS);
    l.push_back("507-000 = " + Inteiro(quant * 100));
    l.push_back("508-000 = " + Inteiro(desconto * 100));
    l.push_back("509-000 = " + sys::IntToStr(codProduto));
    if (!descricao.empty()) l.push_back("509-001 = " + descricao);
    l.push_back("510-000 = " + Inteiro(valor * 100));
    l.push_back("518-000 = " + sys::IntToStr(indProdServ));
    l.push_back("519-000 = " + Inteiro(unitario * 1000));
    l.push_back("520-000 = " + sys::IntToStr(indISS));
    l.push_back("521-000 = " + sys::IntToStr(numCNF));
    l.push_back("522-000 = " + sys::IntToStr(posTotalizador));
    l.push_back("999-999 = 0");
    return l;
}

bool TOrviTEFDTicketCar::ExecutarTransacao(const std::string& header, double valor) {
    const std::string hora = PrepararTransacao();
    if (!EnviarRequisicao(header, header == "CRT" ? valor : 0)) throw EOrviTEFDErro("");

    Resp().Clear();
    std::vector<std::string> linhas;
    const int n = fConteudoResp.LeInformacao(514, 0).AsInteger();
    for (int i = 1; i <= n; ++i) {
        const std::string s = fConteudoResp.LeInformacao(515, i).AsString();
        const long tam = static_cast<long>(util::Length(s));
        linhas.push_back(tam >= 2 ? util::Copy(s, 2, tam - 2) : std::string());
    }
    if (header == "ADM") {
        ImprimirComprovante(linhas, false);
        return true;
    }
    std::string junto;
    for (std::size_t i = 0; i < linhas.size(); ++i) junto += (i ? "\r\n" : "") + linhas[i];
    fConteudoResp.GravaInformacao(134, 0, hora);
    fConteudoResp.GravaInformacao(102, 0, "T.E.F.");
    fConteudoResp.GravaInformacao(121, 0, EscaparTexto(junto));
    MontarRespostaPagamento(fConteudoResp, "CRT", valor);
    return true;
}

bool TOrviTEFDTicketCar::EnviarRequisicao(const std::string& header, double valor) {
    std::string texto;
    for (const auto& l : MontarRequisicao(header, valor)) texto += l + "\r\n";
    GravarBytes(ArqTemp(), sys::Utf8ToCp1252(texto), true, false);
    if (!sys::RenameFile(CaminhoLocal(ArqTemp()), CaminhoLocal(ArqReq())))
        throw EOrviTEFArquivo("Erro ao Renomear:\r\n" + ArqTemp() + "para:\r\n" + ArqReq());
    IniciarPrograma(AtualizaPrecos ? std::vector<std::string>{"/A"} : std::vector<std::string>{});
    return AguardarResposta();
}

bool TOrviTEFDTicketCar::AguardarResposta() {
    bool ok = false;
    try {
        if (AguardarArquivo(ArqSTS())) {
            fConteudoRet.LeArquivo(ArqSTS());
            if (fConteudoRet.LeInformacao(517, 0).AsInteger() != 0) {
                ApagarArquivoTEF(ArqSTS());
                Owner().DoExibeMsg(opmOK, fConteudoRet.LeInformacao(517, 1).AsString());
            } else if (ArquivoExiste(ArqResp())) {
                fConteudoResp.LeArquivo(ArqResp());
                ApagarArquivoTEF(ArqSTS());
                ApagarArquivoTEF(ArqResp());
                ok = true;
            }
        }
    } catch (...) {
        ApagarArquivoQuieto(ArqReq());
        throw;
    }
    ApagarArquivoQuieto(ArqReq());
    return ok;
}

}  // namespace devices::tef
