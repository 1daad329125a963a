// Sweda STX documents: the coupon, non-fiscal and linked receipts, reports (with the bar-code
// blocks that travel inside their text), the cheque, identification and tags.
#include <platform/sys/datetime.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devices/ecf/sweda/sweda_texto.h"
#include "devices/ecf/swedastx/swedastx.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
using sweda::Apara;
using sweda::Car;
using sweda::Copia;

namespace {

constexpr char STX = 0x02, ETX = 0x03;

std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}
std::string Corta(const std::string& s, std::size_t n) { return s.substr(0, n); }
std::string Ajusta(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}
int Inteiro(const std::string& s) {
  const std::string t = Apara(s);
  if (t.empty()) return 0;
  for (char c : t)
    if (c < '0' || c > '9') return 0;
  return std::stoi(t);
}

template <class F>
void Tenta(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

// ---- coupon

void TOrviECFSwedaSTX::EnviaConsumidor(const char* momento) {
  TOrviECFConsumidor& c = Consumidor();
  Executa("Consumidor", {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()},
                         {"momento", std::string(momento)}});
  c.SetEnviado(true);
}

// departs: the consumer goes in a command of its own before the opening, and the opening is
// printed before the next command goes.
void TOrviECFSwedaSTX::AbreCupom() {
  if (!Consumidor().Documento().empty()) EnviaConsumidor("0");
  ZeraUltimaMsgPoucoPapel();
  AguardaImpressao = true;
  Executa("AbreCupom");
}

void TOrviECFSwedaSTX::VendeItem(const std::string& codigo, const std::string& descricao,
                                 const std::string& aliquotaECF, double qtd, double valorUnitario,
                                 double valorDescontoAcrescimo, const std::string& unidade,
                                 const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                                 int) {
  // departs: the printer takes a rate as its text ("T18,00%"), the rounding flag only after
  // protocol D, and the item's discount as a command of its own.
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  TOrviECFValores v = {{"qtd", qtd},
                       {"decimaisQtd", static_cast<double>(DecimaisQtd())},
                       {"codigo", Apara(Corta(codigo, 14))},
                       {"valorUnitario", valorUnitario},
                       {"decimaisPreco", static_cast<double>(DecimaisPreco())},
                       {"unidade", Apara(Corta(unidade, 2))},
                       {"descricao", Apara(Corta(descricao, DescricaoGrande ? 233 : 33))}};
  if (ProtocoloApos('D'))
    v["arredonda"] = std::string(ArredondaItemMFD ? "A" : "T");
  else
    ArredondaItemMFD = false;
  std::string aliquota = aliquotaECF;
  const char c = Car(aliquotaECF, 1);
  if (c != 'F' && c != 'I' && c != 'N') {
    TOrviECFAliquota* a = AchaICMSIndice(aliquotaECF);
    if (!a) throw EOrviECFCMDInvalido("Aliquota não encontrada: " + aliquotaECF);
    char b[32];
    std::snprintf(b, sizeof b, "%c%05.2f%%", a->Tipo(), a->Aliquota);
    aliquota = b;
    for (char& ch : aliquota)
      if (ch == '.') ch = ',';
  }
  v["aliquota"] = aliquota;
  Executa("VendeItem", v);
  if (valorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo, 0);
}

// departs: the kind picks the command (03 an increase, 04 a discount), "%" after a percentage.
void TOrviECFSwedaSTX::DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string& descontoAcrescimo,
                                                     const std::string& tipoDescontoAcrescimo, int numItem) {
  TOrviECFValores v = {{"valor", valorDescontoAcrescimo}};
  if (tipoDescontoAcrescimo == "%") v["percentual"] = std::string("%");
  if (numItem > 0) v["item"] = static_cast<double>(numItem);
  Executa(descontoAcrescimo == "A" ? "AcrescimoItem" : "DescontoItem", v);
}

// departs: a discount (negative) or an increase goes in a command of its own before the total.
void TOrviECFSwedaSTX::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (descontoAcrescimo < 0)
    Executa("DescontoSubtotal", {{"valor", -descontoAcrescimo}});
  else if (descontoAcrescimo > 0)
    Executa("AcrescimoSubtotal", {{"valor", descontoAcrescimo}});
  Executa("Totaliza");
}

void TOrviECFSwedaSTX::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                       bool, int) {
  // departs: the observation goes as it is given, not through the code page as the base's does.
  Executa("Pagamento", {{"formaPagamento", codFormaPagto}, {"valor", valor}, {"observacao", observacao}});
}

// departs: the consumer not yet sent goes before the closing, which is printed before the next command.
void TOrviECFSwedaSTX::FechaCupom(const std::string& observacao, int) {
  if (!Consumidor().Documento().empty() && !Consumidor().Enviado()) EnviaConsumidor("1");
  AguardaImpressao = true;
  Executa("FechaCupom", {{"observacao", observacao}});
}

// departs: an open report is closed first, and each linked receipt (L8) reversed before the coupon.
void TOrviECFSwedaSTX::CancelaCupom(int) {
  Tenta([&] { FechaRelatorio(); });
  const int vinculados = Inteiro(CampoSecao("L8", "vinculados"));
  for (int i = 0; i < vinculados; ++i) {
    Tenta([&] { FechaCupom("", 0); });
    Executa("EstornaVinculado");
    FechaCupom("", 0);
  }
  Executa("CancelaCupom");
}

// departs: without an item number the printer takes the last one, and then no kind either.
void TOrviECFSwedaSTX::CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) {
  if (numItem <= 0) return static_cast<void>(Executa("CancelaDescontoAcrescimoItem"));
  Executa("CancelaDescontoAcrescimoItem",
          {{"item", static_cast<double>(numItem)}, {"tipo", std::string(tipoAcrescimoDesconto == "D" ? "2" : "1")}});
}

// ---- non-fiscal receipts

// departs: the receipt's steps run through the component, and a receipt that did not open is
// never cancelled (the cancel would reach the last document).
void TOrviECFSwedaSTX::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                         const std::string& obs, int indiceBMP) {
  TOrviECFComponente* c = Componente;
  // A receipt that did not open is not cancelled: that would cancel the last document.
  c ? c->AbreNaoFiscal("", "", "") : AbreNaoFiscal("", "", "");
  try {
    c ? c->RegistraItemNaoFiscal(codCNF, valor, "") : RegistraItemNaoFiscal(codCNF, valor, "");
    Tenta([&] { c ? c->SubtotalizaNaoFiscal(0, "") : SubtotalizaNaoFiscal(0, ""); });
    Tenta([&] {
      c ? c->EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false)
        : EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false);
    });
    c ? c->FechaNaoFiscal(obs, indiceBMP) : FechaNaoFiscal(obs, indiceBMP);
  } catch (...) {
    Tenta([&] { c ? c->CancelaNaoFiscal() : CancelaNaoFiscal(); });
    throw;
  }
}

void TOrviECFSwedaSTX::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string&) {
  TOrviECFComprovanteNaoFiscal* cnf = AchaCNFIndice(Zeros(Inteiro(codCNF), 2));
  // departs: the receipt goes by its name, looked up from the index in the table read from C4.
  if (!cnf) throw EOrviECFErro("Indice não encontrado!");
  Executa("ItemNaoFiscal", {{"descricao", Apara(CodificarPaginaDeCodigoECF(cnf->Descricao))}, {"valor", valor}});
}

// ---- reports, linked receipts, cheque

// departs: the report goes by its title, looked up from the index (2 below 3) in the table read from F1.
void TOrviECFSwedaSTX::AbreRelatorioGerencial(int indice) {
  if (indice < 3) indice = 2;
  TOrviECFRelatorioGerencial* rg = AchaRGIndice(Zeros(indice, 2));
  if (!rg) throw EOrviECFErro("Relatório Gerencial: " + std::to_string(indice) + " não foi cadastrado.");
  AguardaImpressao = true;
  Executa("AbreRelatorio", {{"titulo", CodificarPaginaDeCodigoECF(rg->Descricao)}});
}

// departs: the text goes in pieces of at most 1190 bytes ending at a line feed, bar-code blocks
// as commands of their own, the wait for printing after long pieces.
void TOrviECFSwedaSTX::LinhaRelatorioGerencial(const std::string& linha, int) {
  std::string texto = AjustaLinhas(linha, Colunas());
  if (!Termica()) {
    ImprimirLinhaALinha(texto, "25|");
    return;
  }
  const std::size_t colunas = static_cast<std::size_t>(std::max(Colunas(), 1));
  while (!texto.empty()) {
    std::string peca;
    if (texto[0] == STX) {
      const std::size_t fim = texto.find(ETX);
      peca = fim == std::string::npos ? texto : texto.substr(0, fim + 1);
    } else {
      peca = texto.substr(0, texto.find(STX));
    }
    if (peca.size() > 1190) {
      const std::size_t lf = peca.rfind('\n', 1189);
      peca = lf != std::string::npos ? peca.substr(0, lf + 1) : peca.substr(0, colunas);
    }
    int linhas = 0;
    for (char c : peca) linhas += c == '\n';
    const int tempo = linhas / 4;
    if (tempo > 3) AguardaImpressao = true;
    if (peca[0] == STX)
      EnviaComando(peca.substr(1, peca.size() >= 2 && peca.back() == ETX ? peca.size() - 2 : peca.size() - 1), tempo);
    else
      Executa("LinhaRelatorio", {{"texto", peca}}, tempo);
    texto.erase(0, peca.size());
    if (peca.size() == colunas && peca.back() != '\n' && !texto.empty() && texto[0] == '\n') texto.erase(0, 1);
  }
}

// departs: the report is closed by this driver's coupon closing (FechaCupom, which may send the
// consumer first), no named command, and only when the state says a report is open.
void TOrviECFSwedaSTX::FechaRelatorio() {
  if (GetEstado() == TOrviECFEstado::estRelatorio) FechaCupom("", 0);
}

// departs: the cut's kind goes only after protocol D, a letter read at activation and compared by
// order (the printer has no variant the rows could be bound to).
void TOrviECFSwedaSTX::CortaPapel(bool corteParcial) {
  if (!ProtocoloApos('D')) return static_cast<void>(Executa("Corte"));
  Executa("Corte", {{"tipo", std::string(corteParcial ? "1" : "2")}});
}

void TOrviECFSwedaSTX::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                                     const std::string& cidade, TDateTime data, const std::string& observacao) {
  // departs: a bank that is no number goes as bank 1.
  const std::string t = Apara(banco);
  const bool numero = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 10;
  Executa("Cheque", {{"banco", Zeros(numero ? std::stoi(t) : 1, 3)}, {"valor", valor}, {"favorecido", favorecido},
                     {"cidade", cidade}, {"data", data}, {"observacao", observacao}});
}

// departs: the reading comes after the command's answer, as a "!" block of code 110.
std::string TOrviECFSwedaSTX::LeituraCMC7() {
  Executa("LeCMC7");
  const int timeOut = TimeOut();
  struct Restaura {
    TOrviECFSwedaSTX* d;
    int t;
    ~Restaura() { d->SetTimeOut(t); }
  } restaura{this, timeOut};
  SetTimeOut(std::max(timeOut, 10));
  GravaLog("         Aguardando Resposta CMC7");
  // The reading comes as a "!" block of code 110, which ends the wait.
  LeResposta();
  RespostaComando = RemoveBlocosStatus(fsRespostasComando);
  const std::size_t p = RespostaComando.find("!0110");
  if (p == std::string::npos) return "";
  const std::size_t ini = p + 12, fim = RespostaComando.find(ETX, ini);
  if (ini >= RespostaComando.size() || fim == std::string::npos || fim < ini + 1) return "";
  return RespostaComando.substr(ini, fim - ini - 1);
}

// ---- identification and tags

// departs: the MD5 and the name each fill a line, as wide as the columns read at activation.
void TOrviECFSwedaSTX::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  const std::size_t n = static_cast<std::size_t>(std::max(Colunas(), 0));
  Executa("PAF", {{"linhas", Ajusta(md5, n) + Ajusta(nomeVersao, n)}});
}

// departs: the printer's attributes are SYN and one byte each, one byte ending them all.
std::string TOrviECFSwedaSTX::TraduzirTag(const std::string& tag) {
  const char syn = 0x16;
  auto dois = [&](unsigned char b) { return std::string{syn, static_cast<char>(b)}; };
  if (tag == "<e>") return dois(0xAB);
  if (tag == "<n>") return dois(0xA7);
  if (tag == "<s>") return dois(0xA3);
  if (tag == "<c>") return dois(0x41);
  if (tag == "</e>" || tag == "</n>" || tag == "</s>" || tag == "</c>") return dois(0xAF);
  return "";
}

// departs: a bar code is a command block inside the text; codes 93 and 128 only after protocol E.
std::string TOrviECFSwedaSTX::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  if (tag == "<ean8>") return MontaCodBarras('D', conteudo, 7);
  if (tag == "<ean13>") return MontaCodBarras('C', conteudo, 12);
  if (tag == "<inter>") return MontaCodBarras('F', conteudo, 0);
  if (tag == "<code39>") return MontaCodBarras('E', conteudo, 0);
  if (tag == "<code93>") return ProtocoloApos('E') ? MontaCodBarras('I', conteudo, 0) : "";
  if (tag == "<code128>") return ProtocoloApos('E') ? MontaCodBarras('J', conteudo, 0) : "";
  if (tag == "<upca>") return MontaCodBarras('A', conteudo, 11);
  if (tag == "<codabar>") return MontaCodBarras('G', conteudo, 0);
  return conteudo;
}

std::string TOrviECFSwedaSTX::MontaCodBarras(char tipo, const std::string& conteudo, int tamanhoFixo) {
  std::string codigo = Apara(conteudo);
  if (tamanhoFixo > 0) {
    const std::size_t n = static_cast<std::size_t>(tamanhoFixo);
    codigo = codigo.size() >= n ? codigo.substr(0, n) : std::string(n - codigo.size(), '0') + codigo;
  }
  const TOrviECFConfigBarras padrao;
  const TOrviECFConfigBarras& cfg = ConfigBarras ? *ConfigBarras : padrao;
  int altura = cfg.Altura;
  if (altura == 0)
    altura = 16;
  else if (altura >= 1 && altura <= 3)
    altura = 3;
  else if (altura >= 32)
    altura = 32;
  int largura = cfg.LarguraLinha;
  if (largura == 0)
    largura = 2;
  else if (largura <= 1)
    largura = 1;
  else if (largura >= 5)
    largura = 5;
  return std::string(1, STX) + "10|" + tipo + "|" + codigo + "|1|" + std::to_string(altura) + "|" +
         std::to_string(largura) + "|" + (cfg.MostrarCodigo ? "2" : "0") + "|A|0" + ETX;
}

}  // namespace devices::ecf
