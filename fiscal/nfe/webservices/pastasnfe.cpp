/*
 * Works out where a company's NF-e files live, hands those folders to the component and finds an
 * authorised XML again. The root comes from RaizPastasNFe, PastasNFeDaEmpresa derives the folders
 * from it, and AplicarPastasNFe configures and creates them.
 */
#include "pastasnfe.h"

#include "orvinfe.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace fiscal::nfe {

namespace sys = platform::sys;

std::string RaizPastasNFe(const std::string& valorConfigurado) {
  std::string raiz = platform::util::Trim(valorConfigurado);
  if (raiz.empty()) raiz = "c:\\Mirvanel";
  return sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(raiz));
}

PastasNFe PastasNFeDaEmpresa(const std::string& raiz, const std::string& cnpjArmazenado) {
  PastasNFe p;
  p.raiz = sys::IncludeTrailingPathDelimiter(raiz);
  // "11.222.333/0001-81" gives "11222333000181" here, and "11.222.333_0001-81" in the PDF path
  // below.
  const std::string xml = p.raiz + "XML/" + platform::util::OnlyNumbers(cnpjArmazenado) + "/NFe/";
  p.eventos = xml + "Eventos/";
  p.inutilizadas = xml + "Inutilizadas/";
  p.autorizadas = xml + "Autorizadas/";
  // The stored CNPJ names the PDF folder, punctuation and all ("/" would make folders).
  std::string cnpjPasta = platform::util::Trim(cnpjArmazenado);
  for (char& ch : cnpjPasta)
    if (ch == '/' || ch == '\\') ch = '_';
  p.pdf = p.raiz + "PDF/" + cnpjPasta + "/NFe";
  return p;
}

void AplicarPastasNFe(TOrviNFe& nfe, const PastasNFe& pastas) {
  auto& a = nfe.Configuracoes().Arquivos();
  a.PathEvento = pastas.eventos;
  a.PathInu = pastas.inutilizadas;
  a.PathNFe = pastas.autorizadas;
  a.SetPathSalvar(pastas.eventos);
  a.SepararPorAno = true;
  a.SalvarEvento = true;
  a.AdicionarLiteral = false;
  a.SepararPorCNPJ = false;
  a.OrdenacaoPath.clear();  // made again from the flags above at the next path
  // Only these four are created; the year folders below them are not made here.
  for (const std::string& p : {pastas.eventos, pastas.inutilizadas, pastas.autorizadas, pastas.pdf}) sys::ForceDirectories(p);
}

std::string XmlAutorizadaNFe(const std::string& pastaAutorizadas, int ano, const std::string& chave,
                             std::string* tentado) {
  const std::string nome = platform::util::Trim(chave) + "-nfe.xml";
  std::string caminho;
  // For 2024 this tries 2024 and then 2023, so after a miss `caminho` holds the 2023 path.
  // `tentado` is written only on a miss and may be null.
  for (int a : {ano, ano - 1}) {
    caminho = sys::IncludeTrailingPathDelimiter(pastaAutorizadas) + std::to_string(a) + "/" + nome;
    if (sys::FileExists(caminho)) return caminho;
  }
  if (tentado) *tentado = caminho;
  return {};
}

}  // namespace fiscal::nfe
