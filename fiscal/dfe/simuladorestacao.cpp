/*
 * Points a document component at a local tax-service simulator described by two ini files in a
 * station folder. UsarSimuladorEstacao checks the environment, has LerSimuladorEstacao fill a
 * TSimuladorEstacao, and touches the component's configuration only after both succeed. The
 * service table's path is set before the parameters are read again and the table is loaded.
 */
#include "simuladorestacao.h"

#include <platform/cert/store.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>

namespace fiscal::dfe {

namespace fs = std::filesystem;

namespace {

bool TemSchemas(const std::string& pasta) {
  std::error_code ec;
  if (pasta.empty() || !fs::is_directory(pasta, ec)) return false;
  // Only the folder itself is searched, not its subfolders, and a folder that cannot be opened
  // yields no entries and so counts as having no schemas.
  for (const auto& e : fs::directory_iterator(pasta, ec))
    if (platform::util::LowerCase(e.path().extension().string()) == ".xsd") return true;
  return false;
}

// The company chose a certificate of the station's store and its password opens it.
bool CertificadoDaEmpresaNaLoja(const TCertificadosConf& c, const std::string& loja) {
  if (c.NumeroSerie().empty()) return false;
  try {
    // The certificate found is discarded: only whether the lookup raises CertError matters, and
    // exceptions of other types pass through.
    platform::cert::CertificateStore({loja, {}, c.Senha()}).findBySerial(c.NumeroSerie());
    return true;
  } catch (const platform::cert::CertError&) {
    return false;
  }
}

}  // namespace

bool LerSimuladorEstacao(const std::string& pastaEstacao, TSimuladorEstacao& s) {
  const std::string arquivo = platform::sys::FindFileNoCase(pastaEstacao, "simulador.ini");
  const std::string servicos = platform::sys::FindFileNoCase(pastaEstacao, "NFeConfig.ini");
  if (!platform::sys::FileExists(arquivo) || !platform::sys::FileExists(servicos)) return false;
  platform::sys::TIniFile ini(arquivo);
  s.ArquivoPFX = ini.ReadString("Certificado", "ArquivoPFX");
  s.Senha = ini.ReadString("Certificado", "Senha");
  s.ArquivoCA = ini.ReadString("Certificado", "ArquivoCA");
  s.Schemas = ini.ReadString("Simulador", "Schemas");
  s.SchemasMDFe = ini.ReadString("Simulador", "SchemasMDFe");
  s.IdCSC = ini.ReadString("NFCe", "IdCSC");
  s.CSC = ini.ReadString("NFCe", "CSC");
  s.IniServicos = servicos;
  // The fields of s are already filled when this check fails, so callers must go by the result and
  // not by the contents of s.
  return platform::sys::FileExists(s.ArquivoPFX) && platform::sys::FileExists(s.ArquivoCA);
}

bool UsarSimuladorEstacao(TOrviDFe& dfe, const std::string& pastaEstacao, TSimuladorEstacao* lido) {
  TConfiguracoes& c = dfe.Configuracoes();
  if (c.WebServices().Ambiente != taHomologacao) return false;
  TSimuladorEstacao s;
  if (!LerSimuladorEstacao(pastaEstacao, s)) return false;
  // A company with its own certificate in the station's store signs with it; the others with the
  // simulator's demo certificate.
  const std::string loja = fs::path(s.ArquivoPFX).parent_path().string();
  if (CertificadoDaEmpresaNaLoja(c.Certificados(), loja)) {
    // With no PFX path, the company's own serial number and password, left untouched here, select
    // the certificate.
    c.Certificados().SetArquivoPFX("");
    dfe.SSL().SetPastaCertificados(loja);
  } else {
    c.Certificados().SetArquivoPFX(s.ArquivoPFX);
    c.Certificados().SetSenha(s.Senha);
  }
  dfe.SSL().SetArquivoCA(s.ArquivoCA);
  const std::string& schemas = dfe.GetNomeModeloDFe() == "MDFe" ? s.SchemasMDFe : s.Schemas;
  // The component's own folder wins as long as it holds an .xsd, and it is replaced only by a
  // folder that holds one.
  if (!TemSchemas(c.Arquivos().PathSchemas()) && TemSchemas(schemas)) c.Arquivos().SetPathSchemas(schemas);
  c.Arquivos().SetIniServicos(s.IniServicos);
  c.WebServices().Params.clear();
  c.WebServices().LerParams();
  dfe.CarregarIniServicos(false);
  if (lido) *lido = s;
  return true;
}

}  // namespace fiscal::dfe
