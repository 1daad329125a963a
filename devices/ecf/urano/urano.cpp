/*
 * Drives the printer one command at a time: EnviaComando_ECF sends the frame, and the answer is a
 * status byte followed by data of a length only the caller knows. A caller that expects data puts
 * that length in fsBytesResp just before sending; VerificaFimLeitura ends the reading by it and
 * EnviaComando_ECF zeroes it afterwards. The tables are read register by register through
 * RetornaInfoECF and dropped whole if a read fails. The coupon methods build fixed-width fields
 * and keep fsTotalPago, the payments of the current coupon, which restarts at zero when a coupon
 * opens, changes or ends.
 */
#include "urano.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/device/portmap.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devices/ecf/sweda/sweda_texto.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;
using sweda::Apara;
using sweda::Car;
using sweda::Copia;
using E = TOrviECFEstado;

namespace {

void Dorme(int ms) { Pausa(ms); }

// The width is a minimum: Zeros(7, 2) is "07", but Zeros(123, 2) stays "123", so the caller keeps
// the number within its field.
std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}
// Blanks added on the right, or the text cut.
std::string Largura(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}
// Whole hundredths (or thousandths) with ties to the even neighbour.
long long Inteiros(double v, int casas) {
  // The inner rounding to six places removes binary noise before the tie is judged: 1.015 at two
  // places can come out just under 101.5, is brought back to 101.5 and then goes to the even 102.
  const double x = v * std::pow(10.0, casas);
  return static_cast<long long>(std::nearbyint(std::round(x * 1e6) / 1e6));
}
// The sign is dropped, as the fields hold digits only: Valor(-12.5, 9) is "000001250".
std::string Valor(double v, int digitos) { return Zeros(Inteiros(std::fabs(v), 2), digitos); }
// A decimal whose separator is the given character; anything else reads as 0.
double Numero(const std::string& texto, char separador) {
  std::string t = Apara(texto);
  for (char& c : t)
    if (c == separador) {
      c = '.';
      break;
    }
  return sweda::NumeroPonto(t);
}
std::string DataCurta(TDateTime d) { return sys::FormatDateTime("ddmmyy", d); }

}  // namespace

TOrviECFUrano::TOrviECFUrano(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloUrano()) {}

std::string TOrviECFUrano::DescricaoStatus(char status) {
  if (status == '!') return "";
  const TOrviECFStatus& st = ProtocoloUrano()->Status;
  // Through unsigned char, a byte above 127 keeps its positive code where char is signed, so it
  // can match the table.
  const int codigo = static_cast<unsigned char>(status);
  if (const TOrviECFCodigoErro* e = st.Erro(codigo)) return e->Mensagem;
  return FormataMsg(st.ErroDesconhecido, {Zeros(codigo, 2)});
}

// Returns the data after the status byte, or the whole answer for queries that have none. A
// refused command throws, except for lack of paper, which goes to DoOnErrorSemPapel and, if that
// returns, ends like an accepted one.
std::string TOrviECFUrano::EnviaComando_ECF(const std::string& cmd) {
  // Runs on every way out, exceptions included. Without it a length announced for one command
  // would make the next, which may answer with the status byte alone, wait for data that does not
  // come.
  struct Zera {
    int& n;
    ~Zera() { n = 0; }
  } zera{fsBytesResp};
  // The answer has no frame of its own: its length is the command's, so the exchange is read here.
  ComandoEnviado.clear();
  RespostaComando.clear();
  // A length left from an earlier reading could equal the first slice of this one and end it too
  // soon.
  fsLidoAntes = 0;
  // The state query and the "27" queries answer without a status byte.
  const bool semStatus = cmd == Protocolo().Comando(TOrviECFOperacao::Estado)->Codigo || cmd.starts_with("27");
  const std::string quadro = MontaQuadro(Protocolo().Quadro, cmd, 0);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  d->Limpar();
  // The loop keeps no count of tries: it goes on until TransmiteComando reports success or
  // something throws.
  while (ComandoEnviado.empty()) {
    d->Limpar();
    if (TransmiteComando(quadro)) ComandoEnviado = quadro;
  }
  Dorme(300);
  LeResposta();
  if (semStatus) {
    GuardaResposta("", RespostaComando);  // the state's letter, read by the description's rows
    return RespostaComando;
  }
  // No answer at all becomes code 0 and takes the same error path as a refused command.
  const char status = RespostaComando.empty() ? '\0' : RespostaComando[0];
  const std::string resposta = RespostaComando.empty() ? std::string() : RespostaComando.substr(1);
  if (status == '!') {
    if (IntervaloAposComando > 0) Dorme(IntervaloAposComando);
    return resposta;
  }
  const TOrviECFCodigoErro* erro = Protocolo().Status.Erro(static_cast<unsigned char>(status));
  std::string descricao = DescricaoStatus(status);
  // A status byte outside the protocol's table is as likely noise or the port's speed.
  if (!erro)
    descricao += "\r\n(código fora da tabela do protocolo: verifique a velocidade e a paridade da " +
                 DescricaoPorta() + ")";
  const std::string msg = "Erro retornado pela Impressora: " + ModeloStr() + "\n\n" + descricao;
  if (!erro || erro->Classe != TOrviECFClasseErro::SemPapel) throw EOrviECFSemResposta(msg);
  DoOnErrorSemPapel();
  return resposta;
}

// Called while the answer arrives; true stops the reading. The extra byte is the status, so a
// register of 21 bytes ends at 22 and a command that announces nothing ends at 1.
bool TOrviECFUrano::VerificaFimLeitura(std::string& retorno, TDateTime&) {
  if (fsBytesResp >= 0) return static_cast<int>(retorno.size()) >= fsBytesResp + 1;
  // A reading of unknown length ends when a read slice brings nothing more.
  const bool fim = !retorno.empty() && retorno.size() == fsLidoAntes;
  // With an unknown length, two calls in a row must see the same non-zero size: 0, 40, 96, 96 ends
  // at the fourth. An answer that has not begun does not count as quiet.
  fsLidoAntes = retorno.size();
  return fim;
}

void TOrviECFUrano::Ativar() {
  // A simulated port stands in for a serial one (tests, training).
  if (!Device()->IsSerialPort() && Device()->Kind() != dev::TOrviPortKind::pkSimulada)
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  Device()->SetHandShake(dev::THandShake::hsRTS_CTS);
  TOrviECFProtocoloClass::Ativar();
  identificaConsumidorRodape_ = true;
  try {
    // Asking for the version is the proof that a printer answers. An empty version or an exception
    // undoes the activation before the error goes up, so the driver is not left active without a
    // printer.
    if (GetNumVersao().empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
  } catch (...) {
    Desativar();
    throw;
  }
}

std::string TOrviECFUrano::RetornaInfoECF(const std::string& registrador) {
  // Must be set again before each read, since the exchange zeroes it.
  fsBytesResp = 21;
  return Apara(EnviaComando("24" + registrador));
}

double TOrviECFUrano::RetornaValorRegistrador(const std::string& registrador) {
  return sys::SimpleRoundTo(sweda::NumeroPonto(RetornaInfoECF(registrador)), -2);
}

// ---- readers

TDateTime TOrviECFUrano::GetDataHora() {
  // These go out as "2427" and "2428", so they are not among the "27" queries without status. Day,
  // month and year are taken from positions 1, 4 and 7, as are hour, minute and second.
  const std::string data = Copia(RetornaInfoECF("27"), 1, 8), hora = RetornaInfoECF("28");
  auto n = [](const std::string& s) { return static_cast<int>(sweda::NumeroPonto(s)); };
  TDateTime d = 0, h = 0;
  int ano = n(Copia(data, 7, 2));
  // Two-digit years turn at 50: 49 is 2049 and 50 is 1950.
  ano += ano < 50 ? 2000 : 1900;
  if (!sys::TryEncodeDate(ano, n(Copia(data, 4, 2)), n(Copia(data, 1, 2)), d)) return 0;
  // A bad time still gives the date, at midnight, while a bad date gives 0 for the whole reading.
  if (!sys::TryEncodeTime(n(Copia(hora, 1, 2)), n(Copia(hora, 4, 2)), n(Copia(hora, 7, 2)), 0, h)) h = 0;
  return d + h;
}

double TOrviECFUrano::GetVendaBruta() {
  return sys::SimpleRoundTo(GetGrandeTotal() - RetornaValorRegistrador("32"), -2);
}

std::string TOrviECFUrano::LeOrigem(const TOrviECFLeitor& l) {
  // A row that names a register is answered with the same 21 bytes as RetornaInfoECF; other rows
  // leave the length as it stands.
  if (!l.Registrador.empty()) fsBytesResp = 21;
  return TOrviECFProtocoloClass::LeOrigem(l);
}

// ---- tables

void TOrviECFUrano::CarregaAliquotas() {
  try {
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    // Registers 34 to 40 hold the rates. A rate that is zero or unreadable is skipped.
    for (int i = 0; i <= 6; ++i) {
      const std::string r = RetornaInfoECF(Zeros(34 + i, 2));
      // The rate leads the text; a type letter may follow it.
      const double v = Numero(r.substr(0, r.find_first_not_of("0123456789,")), ',');
      if (v <= 0) continue;
      auto a = std::make_unique<TOrviECFAliquota>();
      // The index is the register's offset, not the place in the list: rates found only in
      // registers 34 and 36 get "00" and "02".
      a->Indice = Zeros(i, 2);
      a->Aliquota = v;
      if (Car(r, 4) == 'S') a->SetTipo('S');
      lista.Add(std::move(a));
    }
  } catch (...) {
    // A half-read table is discarded so that it can't pass for a complete one.
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

void TOrviECFUrano::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  for (int k = 0; k < lista.Count(); ++k) lista[k]->Total = RetornaValorRegistrador(Zeros(6 + k, 2));
}

TOrviECFAliquota* TOrviECFUrano::AchaICMSAliquota(std::string& aliquotaICMS) {
  switch (Car(aliquotaICMS, 1)) {
    case 'F': aliquotaICMS = "16"; return nullptr;
    case 'I': aliquotaICMS = "17"; return nullptr;
    case 'N': aliquotaICMS = "18"; return nullptr;
    case 'T': {
      std::string n = Copia(aliquotaICMS, 2, 2);
      // "T5" becomes "T05" before the base class searches.
      if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
      aliquotaICMS = "T" + n;
      break;
    }
    default: break;
  }
  return TOrviECFClass::AchaICMSAliquota(aliquotaICMS);
}

void TOrviECFUrano::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    // Registers 42 to 51 hold the names. Blank ones are skipped and the index keeps the register's
    // offset.
    for (int j = 0; j <= 9; ++j) {
      const std::string nome = Apara(Copia(RetornaInfoECF(Zeros(42 + j, 2)), 1, 22));
      if (nome.empty()) continue;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Zeros(j, 2);
      f->Descricao = nome;
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

void TOrviECFUrano::LerTotaisFormaPagamento() {
  TOrviECFFormasPagamento& lista = FormasPagamento();
  for (int k = 0; k < lista.Count(); ++k) lista[k]->Total = RetornaValorRegistrador(Zeros(52 + k, 2));
}

void TOrviECFUrano::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    // Registers 62 to 76, read as the payment forms are.
    for (int i = 0; i <= 14; ++i) {
      const std::string nome = Apara(Copia(RetornaInfoECF(Zeros(62 + i, 2)), 1, 22));
      if (nome.empty()) continue;
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = Zeros(i, 2);
      c->Descricao = nome;
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

// ---- coupon

void TOrviECFUrano::AbreCupom() {
  // The refusal is recognised by the words "já impresso" in the exception's text, so changing that
  // message in the protocol's table would turn an open coupon into an error.
  try {
    Executa(TOrviECFOperacao::AbreCupom);
  } catch (const EOrviECFErro& e) {
    // The header was printed already: the coupon is open.
    if (std::string(e.what()).find("já impresso") == std::string::npos) throw;
  }
  fsTotalPago = 0;
}

void TOrviECFUrano::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo,
                              const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                              const std::string& descontoAcrescimo, int) {
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  if (descontoAcrescimo == "A" && valorDescontoAcrescimo > 0)
    throw EOrviECFCMDInvalido("ECF " + ModeloStr() + " não permite Acréscimo por Item");
  std::string quantidade, preco, flag;
  // A whole quantity goes as an integer with the price in hundredths: 3 at 2.50 is "0000003" and
  // "000000250". Otherwise both go in thousandths, the quantity with a comma: 1.5 at 2.99 is
  // "001,500" and "000002990". The flag tells the printer which form was used, so the three must
  // change together.
  if (qtd == std::trunc(qtd)) {
    quantidade = Zeros(static_cast<long long>(qtd), 7);
    preco = Zeros(Inteiros(valorUnitario, 2), 9);
    flag = "0";
  } else {
    const std::string q = Zeros(Inteiros(qtd, 3), 7);
    quantidade = q.substr(1, 3) + "," + q.substr(4, 3);
    preco = Zeros(Inteiros(valorUnitario, 3), 9);
    flag = "2";
  }
  // Fields are told apart by position alone, so code, description and unit are padded or cut to
  // exact widths; one byte more or less would shift all that follows.
  EnviaComando("01" + Largura(codigo, 13) + Largura(descricao.substr(0, 66), 66) + quantidade + preco + aliquotaECF +
                   Largura(unidade, 2) + flag,
               20);
  if (valorDescontoAcrescimo > 0) {
    // Percentage times price needs no division by 100, because the result is wanted in hundredths:
    // 10% on 2 units at 5.00 is 10 * 5 * 2 = 100, that is 1.00.
    const std::string valor = tipoDescontoAcrescimo == "%"
                                  ? Zeros(static_cast<long long>(std::nearbyint(valorDescontoAcrescimo * valorUnitario * qtd)), 11)
                                  : Valor(valorDescontoAcrescimo, 9);
    EnviaComando("030" + Largura("Desconto Aplicado", 26) + valor);
  }
  fsTotalPago = 0;
}

void TOrviECFUrano::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (descontoAcrescimo != 0)
    Executa(descontoAcrescimo > 0 ? "AcrescimoSubtotal" : "DescontoSubtotal", {{"valor", std::fabs(descontoAcrescimo)}});
  // Reset even when the zero value sent no command.
  fsTotalPago = 0;
}

void TOrviECFUrano::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                    bool imprimeVinculado, int) {
  // The description's values, not the base's: the text as given, the flag as "1" / "0".
  Executa(TOrviECFOperacao::EfetuaPagamento,
          {{"formaPagamento", codFormaPagto},
           {"observacao", observacao},
           {"valor", static_cast<double>(Inteiros(std::fabs(valor), 2))},
           {"vinculado", std::string(imprimeVinculado ? "1" : "0")}});
  // Added only after the printer took the payment, so one that throws is not counted. Rounding
  // each sum keeps binary residue from building up over several payments.
  fsTotalPago = sys::SimpleRoundTo(fsTotalPago + sys::SimpleRoundTo(valor, -2), -2);
}

void TOrviECFUrano::FechaCupom(const std::string& observacao, int) {
  const std::string& doc = Consumidor().Documento();
  // Eleven characters after trimming give kind "0", any other length "1". The consumer and the
  // message must go before the closing command, and a failure in either leaves the coupon unclosed
  // and the amount paid untouched.
  if (!doc.empty())
    Executa("Consumidor", {{"tipo", std::string(Apara(Largura(doc, 18)).size() == 11 ? "0" : "1")}, {"documento", doc}});
  if (!Apara(observacao).empty()) Executa("Mensagem", {{"observacao", observacao}});
  Executa(TOrviECFOperacao::FechaCupom, {{"operador", Operador}});
  fsTotalPago = 0;
}

void TOrviECFUrano::CancelaCupom(int) {
  const E e = GetEstado();
  if (e == E::estLivre)
    Executa("CancelaUltimo", {{"operador", Operador}});
  else if (e == E::estVenda || e == E::estPagamento)
    Executa("CancelaAberto", {{"operador", Operador}});
  // Runs whatever the state was, but not when the cancelling command threw.
  FechaRelatorio();
  fsTotalPago = 0;
}

// ---- non-fiscal receipts, reports

void TOrviECFUrano::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                      const std::string& obs, int indiceBMP) {
  TOrviECFComponente* c = Componente;
  // Each step goes through Componente when there is one, else straight to this driver. The item
  // stays outside the try: if it fails, no receipt was started and there is nothing to cancel.
  c ? c->RegistraItemNaoFiscal(codCNF, valor, "") : RegistraItemNaoFiscal(codCNF, valor, "");
  try {
    c ? c->EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false)
      : EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false);
    c ? c->FechaNaoFiscal(obs, indiceBMP) : FechaNaoFiscal(obs, indiceBMP);
  } catch (...) {
    // A failure while cancelling is swallowed so that the caller gets the error that caused it.
    try {
      c ? c->CancelaNaoFiscal() : CancelaNaoFiscal();
    } catch (const std::exception&) {
    }
    throw;
  }
}

void TOrviECFUrano::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string&) {
  // The observation is not sent; twenty blanks fill the space between the code and the value.
  EnviaComando("41" + codCNF + std::string(20, ' ') + Valor(valor, 9));
}

void TOrviECFUrano::LinhaRelatorioGerencial(const std::string& linha, int) {
  const int colunas = std::max(Colunas(), 1);
  std::vector<std::string> linhas;
  const std::string texto = AjustaLinhas(linha, colunas);
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t f = texto.find('\n', i);
    linhas.push_back(texto.substr(i, (f == std::string::npos ? texto.size() : f) - i));
    i = f == std::string::npos ? texto.size() : f + 1;
  }
  // The line feed that ends the text opens no line of its own.
  if (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
  // 23 lines make three commands, of 10, 10 and 3. Each line is padded to the full width because
  // no line break is sent: at 40 columns, ten lines take 400 bytes and 80 NULs follow.
  for (std::size_t i = 0; i < linhas.size(); i += 10) {
    std::string bloco;
    for (std::size_t k = i; k < std::min(i + 10, linhas.size()); ++k) bloco += Largura(linhas[k], colunas);
    bloco.resize(480, '\0');
    EnviaComando("06" + bloco, 35);
  }
}

void TOrviECFUrano::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                       double) {
  // The payment form is looked up only to refuse an unregistered one; the command's text is fixed.
  if (!AchaFPGIndice(codFormaPagto))
    throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  EnviaComando("4400000001");
}

void TOrviECFUrano::PulaLinhas(int numLinhas) {
  if (numLinhas == 0) numLinhas = LinhasEntreCupons;
  EnviaComando("200" + Zeros(numLinhas, 2));
}

void TOrviECFUrano::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool) {
  // The same date at both ends counts as one day; ten days apart allow 300 seconds.
  const int dias = std::max(sys::DaysBetween(dataInicial, dataFinal), 1);
  EnviaComando("160" + DataCurta(dataInicial) + DataCurta(dataFinal) + std::string(8, ' '), 30 * dias);
}

void TOrviECFUrano::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool) {
  const int n = std::max(reducaoFinal - reducaoInicial + 1, 1);
  // Twelve blanks stand where the other form has its dates, so both carry 20 positions after the
  // mode digit. Reductions 5 to 8 count as four and allow 120 seconds.
  EnviaComando("161" + std::string(12, ' ') + Zeros(reducaoInicial, 4) + Zeros(reducaoFinal, 4), 30 * n);
}

void TOrviECFUrano::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                               std::vector<std::string>& linhas, bool) {
  linhas.clear();
  // A negative length makes VerificaFimLeitura wait for the line to go quiet.
  fsBytesResp = -1;
  // Whole division: 30 days add 6 to the port's time-out, fewer than five add nothing.
  const int tempo = TimeOut() + sys::DaysBetween(dataInicial, dataFinal) / 5;
  const std::string r =
      EnviaComando("16" + DataCurta(dataInicial) + DataCurta(dataFinal) + Zeros(0, 8), tempo);
  // Splits at line feeds and drops the carriage return before them. A last line without a line
  // feed is kept, and a final line feed adds no empty line.
  for (std::size_t i = 0; i < r.size();) {
    std::size_t f = r.find('\n', i);
    if (f == std::string::npos) f = r.size();
    std::string l = r.substr(i, f - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
    i = f + 1;
  }
}

}  // namespace devices::ecf
