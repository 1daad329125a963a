/*
 * Adds the MDF-e settings to the shared configuration: copying them, saving them to an INI section
 * and reading them back. Each override runs its base version first and then handles its own fields
 * in the section named by the owning configuration. The constructor at the end builds the
 * specialised parts and ties in the service table. A new setting has to be added to Assign,
 * GravarIni and LerIni alike, or it is lost on one of those paths.
 */
#include "configuracoesmdfe.h"

#include <fiscal/dfe/orvidfe.h>

namespace fiscal::mdfe {

// --- TGeralConfMDFe ---

void TGeralConfMDFe::Assign(const dfe::TGeralConf& src) {
  TGeralConf::Assign(src);
  // A source of another configuration type still gives its common fields, and VersaoDF then keeps
  // its present value.
  if (const auto* m = dynamic_cast<const TGeralConfMDFe*>(&src)) VersaoDF = m->VersaoDF;
}

void TGeralConfMDFe::GravarIni(TIniFile& ini) const {
  TGeralConf::GravarIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  // With no section name there is nowhere to write, so the value is skipped without an error.
  if (!s.empty()) ini.WriteInteger(s, "VersaoDF", VersaoDF);
}

void TGeralConfMDFe::LerIni(const TIniFile& ini) {
  TGeralConf::LerIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  // The present value is the default, so a missing key changes nothing.
  const int v = ini.ReadInteger(s, "VersaoDF", VersaoDF);
  // The number is checked before the cast, so an unknown version in the file leaves VersaoDF as it
  // was instead of storing a value outside the two supported layouts.
  if (v == ve100 || v == ve300) VersaoDF = static_cast<TVersaoMDFe>(v);
}

// --- TArquivosConfMDFe ---

void TArquivosConfMDFe::Assign(const dfe::TArquivosConf& src) {
  TArquivosConf::Assign(src);
  const auto* m = dynamic_cast<const TArquivosConfMDFe*>(&src);
  // A source without the MDF-e fields stops here, after the common ones were copied.
  if (!m) return;
  EmissaoPathMDFe = m->EmissaoPathMDFe;
  SalvarEvento = m->SalvarEvento;
  SalvarApenasMDFeProcessados = m->SalvarApenasMDFeProcessados;
  NormatizarMunicipios = m->NormatizarMunicipios;
  PathMDFe = m->PathMDFe;
  PathEvento = m->PathEvento;
  PathArquivoMunicipios = m->PathArquivoMunicipios;
}

void TArquivosConfMDFe::GravarIni(TIniFile& ini) const {
  TArquivosConf::GravarIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  // The key names below must match those in LerIni, since a mismatch would go unnoticed and leave
  // the default in place.
  if (s.empty()) return;
  ini.WriteBool(s, "SalvarEvento", SalvarEvento);
  ini.WriteBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  ini.WriteBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  ini.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(s, "PathMDFe", PathMDFe);
  ini.WriteString(s, "PathEvento", PathEvento);
  ini.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfMDFe::LerIni(const TIniFile& ini) {
  TArquivosConf::LerIni(ini);
  const std::string& s = fpConfiguracoes->SessaoIni();
  if (s.empty()) return;
  // The reads pass the current values as defaults, so an older file with fewer keys keeps the
  // settings already in memory.
  SalvarEvento = ini.ReadBool(s, "SalvarEvento", SalvarEvento);
  SalvarApenasMDFeProcessados = ini.ReadBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  EmissaoPathMDFe = ini.ReadBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathMDFe = ini.ReadString(s, "PathMDFe", PathMDFe);
  PathEvento = ini.ReadString(s, "PathEvento", PathEvento);
  PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

// Does not look at EmissaoPathMDFe itself, so the caller decides which date to pass.
std::string TArquivosConfMDFe::GetPathMDFe(const std::string& cnpj, const std::string& ie,
                                           platform::sys::TDateTime data) {
  return GetPath(PathMDFe, "MDFe", cnpj, ie, data, "MDFe");
}

std::string TArquivosConfMDFe::GetPathEvento(dfe::TOrviTipoEvento tipoEvento, const std::string& cnpj,
                                             const std::string& ie, platform::sys::TDateTime data) {
  // The part for the event type is added to the finished path, after GetPath has done its work.
  return AdicionarLiteralEvento(GetPath(PathEvento, "Evento", cnpj, ie, data), tipoEvento);
}

// --- TConfiguracoesMDFe ---

TConfiguracoesMDFe::TConfiguracoesMDFe(dfe::TOrviDFe* owner) : TConfiguracoes(owner, "MDFe") {
  // Called here and not left to the base constructor, because virtual calls made there would not
  // reach the two overrides below.
  CriarSubConfiguracoes();
  WebServices().ResourceName = "OrviMDFeServicos";
  RegistrarServicosMDFe();
}

// Geral() casts to this type without a check, so this must return a TGeralConfMDFe. The same holds
// for Arquivos() and the method after this one.
std::unique_ptr<dfe::TGeralConf> TConfiguracoesMDFe::CriarGeralConf() {
  return std::make_unique<TGeralConfMDFe>(this);
}

std::unique_ptr<dfe::TArquivosConf> TConfiguracoesMDFe::CriarArquivosConf() {
  return std::make_unique<TArquivosConfMDFe>(this);
}

}  // namespace fiscal::mdfe
