#include "simuladorestacao.h"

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
  for (const auto& e : fs::directory_iterator(pasta, ec))
    if (platform::util::LowerCase(e.path().extension().string()) == ".xsd") return true;
  return false;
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
  return platform::sys::FileExists(s.ArquivoPFX) && platform::sys::FileExists(s.ArquivoCA);
}

bool UsarSimuladorEstacao(TOrviDFe& dfe, const std::string& pastaEstacao, TSimuladorEstacao* lido) {
  TConfiguracoes& c = dfe.Configuracoes();
  if (c.WebServices().Ambiente != taHomologacao) return false;
  TSimuladorEstacao s;
  if (!LerSimuladorEstacao(pastaEstacao, s)) return false;
  c.Certificados().SetArquivoPFX(s.ArquivoPFX);
  c.Certificados().SetSenha(s.Senha);
  dfe.SSL().SetArquivoCA(s.ArquivoCA);
  const std::string& schemas = dfe.GetNomeModeloDFe() == "MDFe" ? s.SchemasMDFe : s.Schemas;
  if (!TemSchemas(c.Arquivos().PathSchemas()) && TemSchemas(schemas)) c.Arquivos().SetPathSchemas(schemas);
  c.Arquivos().SetIniServicos(s.IniServicos);
  c.WebServices().Params.clear();
  c.WebServices().LerParams();
  dfe.CarregarIniServicos(false);
  if (lido) *lido = s;
  return true;
}

}  // namespace fiscal::dfe
