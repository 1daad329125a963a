// The RFD daily file: movement day, reduction data, the E00 ... E21 records
// and the brand and model table.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "fiscal/paf/rfd.h"
#include "fiscal/paf/rfd_arquivo.h"

namespace fiscal::paf {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace rfd;

namespace {

const char* const kMarcas[][2] = {
    {"AO", "AOKI"},      {"AS", "ASTICK"},     {"BE", "BEMATECH"}, {"BT", "BETHA"},        {"CH", "CHRONOS"},
    {"CO", "CORISCO"},   {"DR", "DARUMA AUTOMACAO"}, {"DT", "DATAREGIS"}, {"DA", "DIGIARTE"}, {"DS", "DIGISAT"},
    {"DI", "DISMAC"},    {"EA", "EAGLE"},      {"EL", "ELGIN"},    {"EP", "EPSON"},        {"GE", "GENERAL"},
    {"IB", "IBM"},       {"IC", "ICASH"},      {"IO", "IONICS"},   {"IP", "ITAUTEC"},      {"ME", "MECAF"},
    {"NC", "NCR"},       {"PE", "PERTO"},      {"PR", "PROCOMP"},  {"QL", "QUALID"},       {"QT", "QUATRO"},
    {"RB", "ROBOMARKET"}, {"RR", "ROR"},       {"SC", "SCHALTER"}, {"SD", "SID"},          {"SG", "SIGTRON"},
    {"SI", "SONDA"},     {"SW", "SWEDA"},      {"TP", "TERMOPRINTER"}, {"TR", "TRENDS"},   {"UG", "UNIGRAPH"},
    {"UN", "UNISYS"},    {"UR", "URANO"},      {"YA", "YANCO"},    {"ZT", "ZANTHUS"},      {"ZP", "ZPM"}};

// Model codes: brand code and the last characters it runs through, in the order written.
const char* const kModelos[][2] = {
    {"AO", "1"},         {"AS", "12"},         {"BE", "123456789ABCDEFGHIJ"}, {"BT", "1"}, {"CH", "123"},
    {"CO", "12"},        {"DR", "12345"},      {"DT", "12345678"}, {"DA", "12"},           {"DS", "1"},
    {"DI", "1"},         {"EA", "123456"},     {"EL", "123456789ABCD"}, {"EP", "12345"},   {"GE", "1"},
    {"IB", "123456"},    {"IC", "1"},          {"IO", "1"},        {"IP", "123456789ABC"}, {"ME", "123"},
    {"NC", "123456"},    {"PR", "1234"},       {"QL", "1"},        {"QT", "123"},          {"RB", "1"},
    {"RR", "1"},         {"SC", "123456"},     {"SD", "123"},      {"SG", "123456789ABCDEFGH"},
    {"SW", "123456789ABCDEF"}, {"TR", "1"},    {"UG", "12"},       {"UN", "123456"},       {"UR", "1234567"},
    {"YA", "12"},        {"ZT", "123456789ABCD"}, {"ZP", "12"}};

std::string NomeModelo(const std::string& codigo) {
  if (codigo == "BE1") return "ECF-IF MP-20 FI";
  if (codigo == "UN6") return "ECF-IF BR401-IF";
  if (codigo == "YA2") return "ECF-IF YANCO8500";
  if (codigo == "ZP2") return "ZPM/2EFC";
  return "ECF-IF " + codigo;
}

sys::TMemIniFile LeIni(const std::string& arquivo) {
  sys::TMemIniFile ini;
  ini.SetText(LerTexto(arquivo));
  return ini;
}

std::string DataHora(TDateTime d) { return sys::FormatDateTime("yyyymmddhhnnss", d); }
int Inteiro(const std::string& s) { return sys::StrToIntDef(util::Trim(s), 0); }

}  // namespace

void TOrviRFD::CriarArqRFDID(const std::string& nomeArq) {
  sys::TMemIniFile ini;
  for (const auto& m : kMarcas) ini.WriteString("Marcas", m[0], m[1]);
  for (const auto& m : kModelos)
    for (const char* c = m[1]; *c; ++c) {
      std::string codigo = std::string(m[0]) + *c;
      ini.WriteString("Modelos", codigo, NomeModelo(codigo));
    }
  GravarTexto(nomeArq, ini.GetText(), false);
}

std::string TOrviRFD::AchaRFDID(const std::string& codigo) {
  std::string c = util::Trim(codigo);
  std::string arq = ArqRFDID();
  if (c.size() < 2 || arq.empty()) return "";
  if (!Existe(arq)) CriarArqRFDID(arq);
  sys::TMemIniFile ini = LeIni(arq);
  std::string r = ini.ReadString("Marcas", c.substr(0, 2));
  if (c.size() > 2) {
    std::string modelo;
    if (ini.TryReadString("Modelos", c.substr(0, 3), modelo)) r += " | " + modelo;
  }
  return r;
}

void TOrviRFD::VerificaDia() {
  TDateTime novo = diaMov_;
  try {
    novo = sys::DateOf(Impressora().LeDataMovimento());
  } catch (const std::exception&) {
  }
  if (novo != diaMov_) {
    if (!Existe(arqRFD_)) {
      if (!Existe(arqReducaoZ_)) CriaReducaoZDaImpressora();
      GerarRFD();
    }
    SetDiaMov(novo);
    GravarINI();
  }
  CriaDiretorio(dirECFMes_);
}

bool TOrviRFD::CriaReducaoZDaImpressora() {
  std::string dados;
  try {
    dados = Impressora().LeDadosUltimaReducaoZ();
  } catch (const std::exception&) {
    return false;
  }
  if (dados.empty()) return false;
  sys::TMemIniFile ini;
  ini.SetText(dados);
  if (util::Trim(ini.ReadString("ECF", "DataMovimento")) != sys::FormatDateTime("dd/mm/yy", diaMov_)) return false;
  ini.WriteString("ECF", "DataHoraEmissao", DataHora(sys::Now()));
  CriaDiretorio(dirECFMes_);
  GravarTexto(arqReducaoZ_, ini.GetText(), false);
  return true;
}

void TOrviRFD::ReducaoZ(const std::string& dadosReducaoZ) {
  FechaRegistroCupom();
  Documento("RZ");
  CriaDiretorio(dirECFMes_);
  GravarTexto(arqReducaoZ_, dadosReducaoZ + "\r\n", false);
  sys::TMemIniFile ini = LeIni(arqReducaoZ_);
  TOrviRFDImpressora& p = Impressora();
  auto proximo = [&](const char* chave, auto atual) {
    int v = Inteiro(ini.ReadString("ECF", chave));
    if (v > 0) return v + 1;
    try {
      return Inteiro(atual());
    } catch (const std::exception&) {
      return 0;
    }
  };
  int crz = proximo("NumCRZ", [&] { return p.LeNumCRZ(); });
  int coo = proximo("NumCOO", [&] { return p.LeNumCupom(); });
  ini.WriteString("ECF", "NumCRZ", std::to_string(crz));
  ini.WriteString("ECF", "NumCOO", std::to_string(coo));
  ini.WriteString("ECF", "DataHoraEmissao", DataHora(sys::Now()));
  GravarTexto(arqReducaoZ_, ini.GetText(), false);
  GerarRFD();
}

void TOrviRFD::GerarRFD() {
  FechaRegistroCupom();
  const char* logs[] = {"e14.txt", "e15.txt", "e16.txt", "e21.txt"};
  bool temLog = Existe(LogArq("cupom.ini"));
  for (const char* l : logs) temLog = temLog || Existe(LogArq(l));
  bool temRZ = Existe(arqReducaoZ_);
  if (!temLog && !temRZ) return;

  sys::TMemIniFile rz;
  if (temRZ) rz = LeIni(arqReducaoZ_);
  const sys::FormatSettings& fs = Fmt();
  auto valor = [&](const char* secao, const std::string& chave) {
    return sys::StrToFloatDef(util::Trim(rz.ReadString(secao, chave, "0")), 0, fs);
  };
  std::string marca = AchaRFDID(rfdid_), modelo;
  if (std::size_t bar = marca.find('|'); bar != std::string::npos) {
    modelo = util::Trim(marca.substr(bar + 1));
    marca = util::Trim(marca.substr(0, bar));
  }
  std::string serie = Esq(numSerie_, 20);
  std::string letraMF = (!numSerie_.empty() && std::isalpha(static_cast<unsigned char>(numSerie_.back())))
                            ? std::string(1, numSerie_.back())
                            : " ";
  std::string usuario = Num(CONT_NumUsuario, 2);
  std::string ident = serie + letraMF + Esq(modelo, 20) + usuario;
  std::string crz = Dir(util::Trim(rz.ReadString("ECF", "NumCRZ", "0")), 6);
  std::string dia = sys::FormatDateTime("yyyymmdd", diaMov_);
  TOrviRFDImpressora& p = Impressora();
  std::string versao, numECF = "1";
  try {
    versao = p.LeNumVersao();
  } catch (const std::exception&) {
  }
  try {
    numECF = util::Trim(p.LeNumECF());
  } catch (const std::exception&) {
  }

  std::vector<std::string> r;
  r.push_back("E00" + serie + letraMF + usuario + "ECF-IF " + Esq(marca, 20) + Esq(modelo, 20) + Dir(shCOO_, 6) +
              Dir(shNumero_, 2) + Dir(shCNPJ_, 14) + Dir(shIE_, 14) + Dir(shIM_, 14) + Esq(shRazao_, 40) +
              Esq(shNome_, 40) + Esq(shVersao_, 10) + Esq(shLinha1_, 42) + Esq(shLinha2_, 42));
  r.push_back("E01" + serie + letraMF + "ECF-IF " + Esq(marca, 20) + Esq(modelo, 20) + Esq(versao, 10) +
              (ECF_DataHoraSwBasico != 0 ? DataHora(ECF_DataHoraSwBasico) : std::string(14, ' ')) +
              Dir(numECF.empty() ? "1" : numECF, 3) + Dir(contCNPJ_, 14) + "ALT" + crz + crz + dia + dia +
              "01.00.00" + Esq(atoCotepe_, 15));
  r.push_back("E02" + serie + letraMF + Esq(modelo, 20) + Dir(contCNPJ_, 14) + Esq(contIE_, 14) +
              Esq(contRazao_, 40) + Esq(contEndereco_, 120) + DataHora(CONT_DataHoraCadastro) +
              Num(CONT_CROCadastro, 6) + Dinheiro(valor("Totalizadores", "GrandeTotal"), 18) + usuario);
  if (temRZ) {
    std::string emissao = util::Trim(rz.ReadString("ECF", "DataHoraEmissao"));
    if (emissao.empty()) emissao = DataHora(sys::Now());
    r.push_back("E12" + ident + crz + Dir(util::Trim(rz.ReadString("ECF", "NumCOO", "0")), 6) +
                Dir(util::Trim(rz.ReadString("ECF", "NumCRO", "0")), 6) + dia + Esq(emissao, 14) +
                Dinheiro(valor("Totalizadores", "VendaBruta"), 14) + "N");
    std::vector<std::string> e13;
    auto tot = [&](const std::string& codigo, double v) {
      e13.push_back("E13" + ident + crz + Esq(codigo, 7) + Dinheiro(v, 13));
    };
    tot("F1", valor("OutrasICMS", "TotalSubstituicaoTributaria"));
    tot("I1", valor("OutrasICMS", "TotalIsencao"));
    tot("N1", valor("OutrasICMS", "TotalNaoTributado"));
    tot("AT", valor("Totalizadores", "TotalAcrescimos"));
    tot("DT", valor("Totalizadores", "TotalDescontos"));
    tot("Can-T", valor("Totalizadores", "TotalCancelamentos"));
    int pos = 0;
    for (const std::string& chave : rz.ReadSection("Aliquotas"))
      tot(Num(++pos, 2) + (chave.size() > 2 ? chave.substr(2, 5) : ""), valor("Aliquotas", chave));
    tot("OPNF", valor("Totalizadores", "TotalNaoFiscal"));
    std::sort(e13.begin(), e13.end(),
              [](const std::string& a, const std::string& b) { return util::UpperCase(a) < util::UpperCase(b); });
    r.insert(r.end(), e13.begin(), e13.end());
  }
  const char* tipos[] = {"E14", "E15", "E16", "E21"};
  for (int i = 0; i < 4; ++i)
    for (const std::string& linha : LerLinhas(LogArq(logs[i]))) {
      if (linha.empty()) continue;
      std::string corpo = linha, id = ident;
      if (std::size_t suf = linha.find("|$|"); suf != std::string::npos) {
        corpo = linha.substr(0, suf);
        // A line edited by hand no longer matches its hash: its model field shows "?".
        if (SufixoHash(corpo) != linha.substr(suf)) std::replace(id.begin() + 21, id.begin() + 41, ' ', '?');
      }
      r.push_back(tipos[i] + id + corpo);
    }

  std::string tmp = LogArq("rfd.tmp");
  std::string texto;
  for (const std::string& l : r) texto += l + "\r\n";
  GravarTexto(tmp, texto, false);
  if (OnCalcEAD)
    OnCalcEAD(tmp);
  else
    ead_.AssinarArquivoComEAD(tmp, false);
  CriaDiretorio(dirECFMes_);
  // The day's logs go only once the signed file is in place.
  if (!sys::ReplaceFileDurably(tmp, arqRFD_))
    throw sys::Exception("Erro ao gravar o arquivo: " + arqRFD_ + " (" + std::strerror(errno) + ")");
  for (const char* l : logs) std::remove(LogArq(l).c_str());
}

}  // namespace fiscal::paf
