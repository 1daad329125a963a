// The event model's fixed texts: descEvento, printed names and file names
// of every event type, and the getters of the model.
#include "eventonfe.h"

#include <fiscal/dfe/pcnconversao.h>

#include <cctype>

namespace fiscal::nfe {

// The fallback that setxCondUso stores when it is given an empty text.
const char* const kCondUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de "
    "dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de "
    "documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que "
    "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, "
    "quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

// setxCondUso never falls back to this text, so it has to be passed in explicitly for the event
// that needs it.
const char* const kCondUsoAtorInteressado =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo "
    "CNPJ/CPF deste evento a autorizar os transportadores subcontratados ou redespachados a terem "
    "acesso ao download da NF-e";

namespace {

// Pairs a type with its two texts: desc is what DescEvento() returns and DetReforma writes to the
// XML, while impresso is the name DescricaoTipoEvento gives. Changing desc therefore changes the
// event's content, not just its display.
struct TipoTexto {
  TOrviTipoEvento tipo;
  const char* desc;
  const char* impresso;  // nullptr: the same as desc
};

// Searched from the top with the first match winning, so the order of entries does not matter as
// long as each type appears once. Several types share a desc, such as tePedProrrog1 and
// tePedProrrog2, so a text cannot be turned back into a type. A type left out gets an empty
// descEvento and the printed name "Não Definido".
constexpr TipoTexto kTextos[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teCancSubst, "Cancelamento por substituicao", nullptr},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEPECNFe, "EPEC", "EPEC"},
    {tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {teConcFinanceira, "ECONF", "ECONF"},
    {teCancConcFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    // IBS/CBS reform.
    {tePagIntegLibCredPresAdq,
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
    {teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", nullptr},
    {teDestItemConsPessoal, "Destinação de item para consumo pessoal", nullptr},
    {tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito",
     nullptr},
    {teImobilizacaoItem, "Imobilização de Item", nullptr},
    {teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do "
     "adquirente",
     nullptr},
    {teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    // Types other parties register on an NF-e.
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {teCTeCancelado, "CT-e Cancelado", nullptr},
    {teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {teEventoFiscoPP1, "Evento Fisco", nullptr},
    {teEventoFiscoPP2, "Evento Fisco", nullptr},
    {teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {teCTeAutorizado, "CT-e Autorizado", nullptr},
    {teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for a type
// without an entry, which callers must test before using it.
const TipoTexto* Texto(TOrviTipoEvento tipo) {
  for (const TipoTexto& t : kTextos)
    if (t.tipo == tipo) return &t;
  return nullptr;
}

// Gives the file name's ending for a type and what goes in front of it.
struct TipoArquivo {
  TOrviTipoEvento tipo;
  const char* sufixo;
  bool porChave;  // named by the first event's key, else by idLote
};

// Covers fewer types than kTextos: one missing here, such as any of the IBS/CBS reform types,
// makes ObterNomeArquivo throw. Related types share an ending, so "-can-eve.xml" does not tell
// teCancelamento from teCancSubst.
constexpr TipoArquivo kArquivos[] = {
    {teCCe, "-cce.xml", false},
    {teCancelamento, "-can-eve.xml", false},
    {teCancSubst, "-can-eve.xml", false},
    {teManifDestConfirmacao, "-man-des.xml", false},
    {teManifDestCiencia, "-man-des.xml", false},
    {teManifDestDesconhecimento, "-man-des.xml", false},
    {teManifDestOperNaoRealizada, "-man-des.xml", false},
    {teEPECNFe, "-ped-epec.xml", true},
    {tePedProrrog1, "-ped-prorr.xml", true},
    {tePedProrrog2, "-ped-prorr.xml", true},
    {teCanPedProrrog1, "-can-prorr.xml", true},
    {teCanPedProrrog2, "-can-prorr.xml", true},
    {teComprEntregaNFe, "-comp-entr.xml", true},
    {teCancComprEntregaNFe, "-can-entr.xml", true},
    {teAtorInteressadoNFe, "-ator-inter.xml", true},
};

}  // namespace

// FxCondUso never ends up empty after this call. The setter does not know the event type, so an
// empty text becomes the correction letter's wording whatever the event is.
void TDetEvento::setxCondUso(std::string_view v) {
  FxCondUso = v.empty() ? std::string(kCondUsoCCe) : std::string(v);
}

// An explicit value wins, and 0 counts as not set. Otherwise the state code is taken from the
// first two characters of the access key, and the result is 0 when the key is too short or does
// not start with two digits.
int TInfEvento::cOrgao() const {
  if (FcOrgao != 0) return FcOrgao;
  // The length test must come first, as it guards both index accesses. The cast to unsigned char
  // is needed because isdigit is undefined for negative values, which a plain char may hold.
  if (chNFe.size() < 2 || !std::isdigit(static_cast<unsigned char>(chNFe[0])) ||
      !std::isdigit(static_cast<unsigned char>(chNFe[1])))
    return 0;
  // A key starting with "35" gives 3 * 10 + 5 = 35.
  return (chNFe[0] - '0') * 10 + (chNFe[1] - '0');
}

std::string TInfEvento::DescEvento() const {
  const TipoTexto* t = Texto(tpEvento);
  // The fallback is an empty literal and not nullptr, since building a std::string from a null
  // pointer is undefined.
  return t ? t->desc : "";
}

// An unmapped type gives an empty string without reaching the converter.
std::string TInfEvento::TipoEvento() const {
  if (tpEvento == teNaoMapeado) return {};
  return dfe::TipoEventoToStr(tpEvento);
}

// Takes the printed name and falls back to desc where the table has nullptr: teCCe gives "CARTA DE
// CORREÇÃO ELETRÔNICA", teCancSubst gives "Cancelamento por substituicao".
std::string TInfEvento::DescricaoTipoEvento(TOrviTipoEvento tipo) {
  const TipoTexto* t = Texto(tipo);
  if (!t) return "Não Definido";
  return t->impresso ? t->impresso : t->desc;
}

// Joins a prefix and the type's ending. With idLote 15, teCCe gives "15-cce.xml", while teEPECNFe
// gives the access key followed by "-ped-epec.xml".
std::string TEventoNFe::ObterNomeArquivo(TOrviTipoEvento tipo) const {
  for (const TipoArquivo& a : kArquivos) {
    if (a.tipo != tipo) continue;
    if (!a.porChave) return std::to_string(idLote) + a.sufixo;
    // Only the first event's key is used, however many the batch holds. The count is tested first,
    // so an empty batch yields the bare ending instead of reading a missing item.
    std::string chave = Evento.Count() > 0 ? Evento[0].InfEvento.chNFe : std::string();
    return chave + a.sufixo;
  }
  throw EventoException("Obter nome do arquivo de Evento não Implementado!");
}

// Each type whose desc in kTextos has an accent is listed, so a new accented text needs its type
// added here or it falls to false. The reverse does not hold: teAtorInteressadoNFe and the two
// tePerecPerda types are listed with an unaccented desc, the first having accents in its
// use-condition text.
bool EventoComAcentos(TOrviTipoEvento tipo) {
  switch (tipo) {
    case teAtorInteressadoNFe: case teCancConcFinanceira: case tePagIntegLibCredPresAdq:
    case teImporALCZFM: case tePerecPerdaRouboFurtoTranspContratFornec:
    case teFornecNaoRealizPagAntec: case teAtualizacaoDataPrevisaoEntrega:
    case teSolicApropCredPres: case teDestItemConsPessoal:
    case tePerecPerdaRouboFurtoTranspContratAqu: case teAceiteDebitoApuracaoNotaCredito:
    case teImobilizacaoItem: case teSolicApropCredCombustivel: case teSolicApropCredBensServicos:
    case teManifPedTransfCredIBSSucessao: case teManifPedTransfCredCBSSucessao:
      return true;
    default:
      return false;
  }
}

}  // namespace fiscal::nfe
