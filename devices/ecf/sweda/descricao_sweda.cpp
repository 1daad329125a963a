// Sweda printers of the ESC "." text protocol as the maker's manual gives them: the model's
// port settings, the command frame, the texts of the status answers and the "27x" counter
// and total registers and "29x" header blocks with their fields (places from 1, as the
// manual counts them in the answer text).
#include "devices/ecf/sweda/sweda.h"

namespace devices::ecf {

namespace dev = platform::device;
using C = TOrviECFClasseErro;

// The manual's places count from 1.
constexpr auto Em = CampoNaPosicao;

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSweda() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsDTR_DSR, .Colunas = 40, .ModeloStr = "Sweda", .RFDID = "SW"};
    // ESC "." text "}": no length, sequence or checksum. The answer is text from "." to
    // "}", read by the driver (TOrviECFSweda::EnviaComando_ECF).
    d->Quadro = {.Inicio = "\x1B.", .Fim = "}"};
    // A ".-P" status answer: the first of these digits found at places 4 to 6, in this
    // order. The seven-character ".-P00n" answer of the serial link: code 100 + n.
    d->Status.Erros = {
        {1, C::SemResposta, "Impressora fora de linha\r\n"},
        {2, C::SemResposta, "Time-out de Transmissao\r\n"},
        {6, C::SemResposta, "Impressora não está pronta para aceitar novo comando\r\n"},
        {102, C::SemResposta, "Comando não foi enviado a Impressora."},
        {106, C::SemResposta, "Não foi recebida a resposta da Impressora."},
    };
    std::vector<TOrviECFRegistrador>& r = d->Registradores.Lista;
    r = {
        {"271", ".+C",
         {Em("registro", 7, 1), Em("diaMovimento", 8, 2), Em("mesMovimento", 10, 2), Em("anoMovimento", 12, 2),
          Em("COO", 14, 4), Em("grandeTotal", 20, 17), Em("CRZ", 41, 4), Em("vendaBruta", 45, 12),
          Em("cancelamentos", 61, 12), Em("cancelamentosNaoFiscais", 77, 12), Em("descontos", 93, 12),
          Em("GNF", 117, 4), Em("CCF", 121, 4), Em("modelo", 125, 1)}},
        {"272", ".+C", {Em("serie", 8, 11), Em("cancelamentosISSQN", 28, 12), Em("descontosISSQN", 44, 12)}},
        {"273", ".+C",
         {Em("serie", 13, 9), Em("isencao", 22, 12), Em("naoTributado", 34, 12), Em("substituicao", 46, 12)}},
        {"277", ".+C", {Em("troco", 56, 12)}},
        {"279", ".+C", {Em("CRO", 116, 4)}},
        {"27F", ".+C", {Em("ECF", 4, 3), Em("acrescimos", 12, 12), Em("acrescimosISSQN", 44, 12)}},
        {"27G", ".+C", {Em("registro", 7, 1), Em("COOInicial", 8, 4), Em("CRO", 16, 4), Em("versao", 28, 3)}},
        // The detail-memory printers (ST): COO of the day and non-fiscal counter share a place.
        {"27H", ".+C",
         {Em("registro", 7, 1), Em("serie", 8, 21), Em("versao", 28, 12), Em("COOInicial", 49, 6), Em("GNF", 49, 6),
          Em("GRG", 55, 6), Em("CCF", 61, 6), Em("COO", 73, 6), Em("CDC", 79, 4)}},
        {"27J", ".+C",
         {Em("substituicaoISSQN", 8, 12), Em("naoTributadoISSQN", 44, 12), Em("isencaoISSQN", 80, 12)}},
        // The header lines.
        {"291", ".+T", {Em("linha1", 12, 40), Em("linha2", 53, 40)}},
        {"292", ".+T", {Em("linha3", 9, 40), Em("linha4", 50, 40)}},
        {"293", ".+T", {Em("linha5", 9, 40)}},
    };
    // The five user blocks, "29H" to "29L": the letter at 7, then the user's registrations.
    for (const char* c : {"29H", "29I", "29J", "29K", "29L"})
      r.push_back({c, ".+T", {Em("usuario", 7, 1), Em("CNPJ", 8, 22), Em("IE", 30, 21), Em("IM", 51, 16)}});

    // The commands with their parameters, fixed widths side by side. A counter wider than
    // its place is refused: the printer would read the first digits as the counter.
    using T = TOrviECFTipoParametro;
    d->Formatos = {
        {"data", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
        {"dataHora", {.Tipo = T::Data, .Mascara = "hhnnssddmmyy"}},
        {"linhas", {.Largura = 1}},
        {"item", {.Largura = 3}},
        {"reducao", {.Largura = 4}},
        {"coo", {.Largura = 6}},
        {"opcao", {.Tipo = T::Texto}},  // a flag or a suffix, as it is ("" for none)
        {"texto15", {.Tipo = T::Texto, .Largura = 15}},
        {"texto20", {.Tipo = T::Texto, .Largura = 20}},
        {"texto42", {.Tipo = T::Texto, .Largura = 42}},
    };
    auto cmd = [](const char* nome, const char* codigo, std::vector<TOrviECFParametro> parametros = {}) {
      return TOrviECFComando{.Codigo = codigo, .Parametros = std::move(parametros), .Nome = nome};
    };
    d->Comandos = {
        // Readings: X printed or sent to the computer ("|"), fiscal memory by dates or by
        // reductions ("NS" simplified, "|" serial, "|S" serial simplified), detail memory ("#").
        cmd("LeituraX", "13N"),
        cmd("LeituraXSerial", "13|"),
        cmd("MemoriaFiscalPorData", "16", {{"inicio", "data"}, {"fim", "data"}, {"tipo", "opcao"}}),
        cmd("MemoriaFiscalPorReducao", "15", {{"inicio", "reducao"}, {"fim", "reducao"}, {"tipo", "opcao"}}),
        cmd("MFDSerialPorData", "56", {{"inicio", "data"}, {"fim", "data"}, {.Fixo = "#"}}),
        cmd("MFDSerialPorCOO", "55", {{"inicio", "coo"}, {"fim", "coo"}, {.Fixo = "#"}}),
        // Reports and paper.
        cmd("AbreRelatorio", "13S"),
        cmd("AbreRelatorioNomeado", "13S", {{"descricao", "texto15"}}),
        cmd("LinhaRelatorio", "080", {{"linha", "opcao"}}),
        cmd("PulaLinhas", "089", {{"linhas", "linhas"}}),
        cmd("PulaLinhasA", "089D", {{"linhas", "linhas"}}),
        cmd("CortaPapel", "087"),
        // The coupon: opened (with the consumer's document from generation B on), an item
        // cancelled, the subtotal's discount undone, a linked receipt reversed.
        cmd("AbreCupom", "17"),
        cmd("AbreCupomIdentificado", "17", {{"documento", "texto20"}}),
        cmd("CancelaItem", "04", {{"item", "item"}}),
        cmd("CancelaDescontoSubtotal", "630"),
        cmd("EstornaVinculado", "53"),
        cmd("ProgramaRelatorio", "32", {{"descricao", "texto15"}}),
        // Cheque and drawer (models B, C, E and H open on "21"; model B is asked on "22").
        cmd("CancelaCheque", "25"),
        cmd("LeCMC7", "492"),
        cmd("AbreGaveta", "42"),
        cmd("AbreGavetaBCEH", "21"),
        cmd("EstadoGaveta", "43"),
        cmd("EstadoGavetaB", "22"),
        // Clock, summer time ("S" entering) and the application's identification.
        cmd("AcertaRelogio", "35", {{"agora", "dataHora"}}),
        cmd("HorarioVerao", "36", {{"entrando", "opcao"}}),
        cmd("IdentificaPAF", "57", {{"md5", "texto42"}, {"nome", "texto42"}}),
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

std::string SubModeloSweda(char letra) {
  static const struct {
    char letra;
    const char* nome;
  } kModelos[] = {{'A', "7000-III"},          {'B', "7000-I / 9000-I"},   {'C', "7000-II / 9000-IIE"},
                  {'D', "7000-IE / 9000-IE"}, {'E', "7000-IEE / 9000-II"}, {'F', "9000-IIIE"},
                  {'G', "ST1000"},            {'H', "ST100"},              {'I', "ST200"},
                  {'J', "ST120"}};
  for (const auto& m : kModelos)
    if (m.letra == letra) return m.nome;
  return "???";
}

}  // namespace devices::ecf
