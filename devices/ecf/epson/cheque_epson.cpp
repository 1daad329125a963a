// Cheques and CMC-7 on Epson printers with a cheque slot. The positions per bank come
// from the driver's own file (ArquivoPosCheque), read again for every cheque.
#include <platform/sys/datetime.h>
#include "devices/ecf/util/pausa.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <thread>

#include "devices/ecf/epson/epson.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace {

const char* const kPosicaoPadrao = "840,290,500,330,14,19,37,840,476,240,150,840,205,840,247";

// The bank's position record: each field's place (from 1) and width.
struct TPosicao {
  const char* nome;
  std::size_t inicio, largura;
};
constexpr TPosicao kPosicoes[] = {{"tox", 1, 3},   {"toy", 4, 3},   {"citx", 7, 3},  {"city", 10, 3}, {"daof", 13, 2},
                                  {"moof", 15, 2}, {"yoff", 17, 2}, {"addx", 19, 3}, {"addy", 22, 3}, {"valx", 25, 3},
                                  {"valy", 28, 3}, {"fexx", 31, 3}, {"fexy", 34, 3}, {"sex", 37, 3},  {"sey", 40, 3}};
constexpr double kSegundo = 1.0 / 86400.0;

void Dorme(int ms) { Pausa(ms); }

std::string Apara(const std::string& s) {
  std::size_t i = s.find_first_not_of(" \t\r\n"), f = s.find_last_not_of(" \t\r\n");
  return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}

}  // namespace

std::string PosicaoChequeEpson(const std::string& arquivo, const std::string& banco) {
  std::map<std::string, std::string> linhas;
  std::ifstream f(arquivo, std::ios::binary);
  for (std::string l; std::getline(f, l);) {
    const std::size_t igual = l.find('=');
    if (igual != std::string::npos) linhas.emplace(l.substr(0, igual), Apara(l.substr(igual + 1)));
  }
  linhas.emplace("000", kPosicaoPadrao);
  std::string chave = Apara(banco);
  if (chave.size() < 3) chave = std::string(3 - chave.size(), '0') + chave;
  auto it = linhas.find(chave);
  std::string valor = it != linhas.end() ? it->second : linhas["000"];
  std::string r;
  for (char c : valor)
    if (c != ',') r += c;
  r.resize(45, ' ');
  return r;
}

void TOrviECFEpson::EsperaStatus(const std::function<bool()>& continua) {
  // The printer's bits end the wait; the command's time-out bounds it.
  const TDateTime limite = platform::sys::Now() + std::max(TimeOut(), 1) * kSegundo;
  while (continua()) {
    if (platform::sys::Now() > limite)
      throw EOrviECFTimeOut(FormataMsg("Impressora %s não está respondendo", {ModeloStr()}));
  }
}

// departs: the positions come from the bank's record in the cheque-position file, cut into the
// commands' fields, and the printing's end is polled on the printer status bits.
void TOrviECFEpson::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                                  const std::string& cidade, TDateTime data, const std::string& observacao) {
  if (!fsImprimeCheque_) return;
  const std::string p = PosicaoChequeEpson(ArquivoPosCheque, banco);
  TOrviECFValores posicoes;
  for (const auto& [nome, inicio, largura] : kPosicoes) posicoes[nome] = p.substr(inicio - 1, largura);
  Comanda("DataHora");
  Comanda("ChequePosicoesValor", posicoes);
  Comanda("ChequePosicoesTextos", posicoes);
  // The amount in the printer's price decimals, as the item's price.
  Comanda("ImprimeCheque", {{"valor", valor * std::pow(10.0, DecimaisPreco())},
                            {"favorecido", favorecido},
                            {"cidade", cidade},
                            {"observacao", observacao},
                            {"vazio", std::string()},
                            {"data", data}});
  // departs: the printing's end is polled on the status bits, which the table does not hold.
  Dorme(300);
  Comanda("StatusImpressora");
  EsperaStatus([this] {
    const unsigned s = resposta_.StatusPrinter();
    if (!(s & 0x200) || (s & 0x400)) return false;
    Dorme(300);
    Comanda("StatusImpressora");
    return (resposta_.StatusFiscal() & 0x60) != 0;
  });
}

// departs: nothing goes without the cheque ability read at the first activation.
void TOrviECFEpson::CancelaImpressaoCheque() {
  if (!fsImprimeCheque_) return;
  Comanda("CancelaCheque");
  LimpaCache(true);
}

// departs: both bits 0x20 and 0x40 of the printer status word of the answer's head, not its data.
bool TOrviECFEpson::GetChequePronto() {
  Comanda("StatusImpressora");
  return (resposta_.StatusPrinter() & 0x60) == 0x60;
}

// departs: the reading is polled on the printer status word until the cheque is out, then its code
// read and the reader released: three commands around a wait.
std::string TOrviECFEpson::LeituraCMC7() {
  if (!fsLeituraCMC7_) return "";
  Comanda("LeituraCMC7", {{"leituras", 1.0}, {"nao", std::string("N")}});
  Comanda("StatusImpressora");
  EsperaStatus([this] {
    if ((resposta_.StatusPrinter() & 0x600) != 0x600) return false;
    Comanda("StatusImpressora");
    return (resposta_.StatusPrinter() & 0x10) == 0;
  });
  Comanda("CodigoCMC7");
  const std::string r = Resposta("CodigoCMC7", "codigo");
  Comanda("FimCMC7");
  return r;
}

}  // namespace devices::ecf
