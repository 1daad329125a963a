#include "configuracoesnfe.h"

#include <fiscal/dfe/orvidfe.h>
#include <fiscal/dfe/pcnconversao.h>

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cstdio>

namespace fiscal::nfe {

namespace {

using platform::util::Trim;

template <class E>
E LerEnum(const TIniFile& ini, const std::string& secao, const char* chave, E atual, int maximo) {
  int v = ini.ReadInteger(secao, chave, static_cast<int>(atual));
  return v >= 0 && v <= maximo ? static_cast<E>(v) : atual;
}

std::string NomeModelo(int modelo) {
  return modelo == 55 ? "NFe" : modelo == 65 ? "NFCe" : std::string();
}

}  // namespace

// --- TGeralConfNFe ---

void TGeralConfNFe::SetModeloDF(TpcnModeloDF v) {
  modeloDF_ = v;
  modeloDFCodigo_ = std::atoi(ModeloDFToStr(v).c_str());
}

void TGeralConfNFe::SetIdCSC(const std::string& v) {
  const std::string t = Trim(v);
  long n = 0;
  if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 10) n = std::stol(t);
  char b[32];
  std::snprintf(b, sizeof b, "%06ld", n);
  idCSC_ = b;
}

void TGeralConfNFe::SetCSC(const std::string& v) { csc_ = Trim(v); }

void TGeralConfNFe::Assign(const dfe::TGeralConf& src) {
  TGeralConf::Assign(src);
  const auto* n = dynamic_cast<const TGeralConfNFe*>(&src);
  if (!n) return;
  SetModeloDF(n->modeloDF_);
  VersaoDF = n->VersaoDF;
  AtualizarXMLCancelado = n->AtualizarXMLCancelado;
  idCSC_ = n->idCSC_;
  csc_ = n->csc_;
  VersaoQRCode = n->VersaoQRCode;
  CamposFatObrigatorios = n->CamposFatObrigatorios;
  ForcarGerarTagRejeicao938 = n->ForcarGerarTagRejeicao938;
  ForcarGerarTagRejeicao906 = n->ForcarGerarTagRejeicao906;
}

void TGeralConfNFe::GravarIni(TIniFile& ini) const {
  TGeralConf::GravarIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  ini.WriteString(s, "IdCSC", idCSC_);
  fpConfiguracoes->GravarSegredo(ini, s, "CSC", csc_);
  ini.WriteInteger(s, "ModeloDF", modeloDF_);
  ini.WriteInteger(s, "VersaoDF", VersaoDF);
  ini.WriteBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  ini.WriteInteger(s, "VersaoQRCode", VersaoQRCode);
  ini.WriteBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
  ini.WriteInteger(s, "TagNT2018005", ForcarGerarTagRejeicao938);
  ini.WriteInteger(s, "ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906);
}

void TGeralConfNFe::LerIni(const TIniFile& ini) {
  TGeralConf::LerIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  SetIdCSC(ini.ReadString(s, "IdCSC", idCSC_));
  SetCSC(fpConfiguracoes->LerSegredo(ini, s, "CSC", csc_, nullptr, false));
  SetModeloDF(LerEnum(ini, s, "ModeloDF", modeloDF_, moNFCe));
  VersaoDF = LerEnum(ini, s, "VersaoDF", VersaoDF, ve400);
  AtualizarXMLCancelado = ini.ReadBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  VersaoQRCode = LerEnum(ini, s, "VersaoQRCode", VersaoQRCode, veqr300);
  CamposFatObrigatorios = ini.ReadBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 = LerEnum(ini, s, "TagNT2018005", ForcarGerarTagRejeicao938, fgtSempre);
  ForcarGerarTagRejeicao906 = LerEnum(ini, s, "ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906, fgtSempre);
}

// --- TArquivosConfNFe ---

void TArquivosConfNFe::Assign(const dfe::TArquivosConf& src) {
  TArquivosConf::Assign(src);
  const auto* n = dynamic_cast<const TArquivosConfNFe*>(&src);
  if (!n) return;
  EmissaoPathNFe = n->EmissaoPathNFe;
  SalvarEvento = n->SalvarEvento;
  SalvarApenasNFeProcessadas = n->SalvarApenasNFeProcessadas;
  NormatizarMunicipios = n->NormatizarMunicipios;
  PathNFe = n->PathNFe;
  PathInu = n->PathInu;
  PathEvento = n->PathEvento;
  PathArquivoMunicipios = n->PathArquivoMunicipios;
}

void TArquivosConfNFe::GravarIni(TIniFile& ini) const {
  TArquivosConf::GravarIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  ini.WriteBool(s, "SalvarEvento", SalvarEvento);
  ini.WriteBool(s, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  ini.WriteBool(s, "EmissaoPathNFe", EmissaoPathNFe);
  ini.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(s, "PathNFe", PathNFe);
  ini.WriteString(s, "PathInu", PathInu);
  ini.WriteString(s, "PathEvento", PathEvento);
  ini.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const TIniFile& ini) {
  TArquivosConf::LerIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  SalvarEvento = ini.ReadBool(s, "SalvarEvento", SalvarEvento);
  SalvarApenasNFeProcessadas = ini.ReadBool(s, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  EmissaoPathNFe = ini.ReadBool(s, "EmissaoPathNFe", EmissaoPathNFe);
  NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathNFe = ini.ReadString(s, "PathNFe", PathNFe);
  PathInu = ini.ReadString(s, "PathInu", PathInu);
  PathEvento = ini.ReadString(s, "PathEvento", PathEvento);
  PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

std::string TArquivosConfNFe::GetPathNFe(platform::sys::TDateTime data, const std::string& cnpj,
                                         const std::string& ie, int modelo) {
  std::string nome = NomeModelo(modelo);
  if (modelo == 0) nome = fpConfiguracoes->Owner() ? fpConfiguracoes->Owner()->GetNomeModeloDFe() : "NFe";
  return GetPath(PathNFe, nome, cnpj, ie, data, nome);
}

std::string TArquivosConfNFe::GetPathEvento(dfe::TOrviTipoEvento tipoEvento, const std::string& cnpj,
                                            const std::string& ie, platform::sys::TDateTime data) {
  return AdicionarLiteralEvento(GetPath(PathEvento, "Evento", cnpj, ie, data), tipoEvento);
}

std::string TArquivosConfNFe::GetPathInu(const std::string& cnpj, const std::string& ie, int modelo) {
  return GetPath(PathInu, "Inu", cnpj, ie, platform::sys::Now(), NomeModelo(modelo));
}

// --- TConfiguracoesNFe ---

TConfiguracoesNFe::TConfiguracoesNFe(dfe::TOrviDFe* owner) : TConfiguracoes(owner, "NFe") {
  CriarSubConfiguracoes();
  WebServices().ResourceName = "OrviNFeServicos";
  RegistrarServicosNFe();
}

std::unique_ptr<dfe::TGeralConf> TConfiguracoesNFe::CriarGeralConf() {
  return std::make_unique<TGeralConfNFe>(this);
}

std::unique_ptr<dfe::TArquivosConf> TConfiguracoesNFe::CriarArquivosConf() {
  return std::make_unique<TArquivosConfNFe>(this);
}

}  // namespace fiscal::nfe
