#pragma once
// The folders of a company's NF-e files, one place whichever program issued
// them: <root>/XML/<CNPJ digits>/NFe/Eventos/, .../Inutilizadas/ and
// .../Autorizadas/ (each year in a folder of its own) and the DANFE PDFs in
// <root>/PDF/<CNPJ as stored>/NFe. The root is a setting of the installation
// (dovuzazodav.ini, [MVNFe] PastaRaiz), "c:\Mirvanel" when it has none, below
// the data root on this system.
#include <string>

namespace fiscal::nfe {

class TOrviNFe;

struct PastasNFe {
  std::string raiz, eventos, inutilizadas, autorizadas, pdf;
};

// The root of the setting's value (empty: "c:\Mirvanel"), with a trailing delimiter.
std::string RaizPastasNFe(const std::string& valorConfigurado);
// The folders of the company, its CNPJ as stored ("11.222.333/0001-81": the
// XML folders take the digits, the PDF folder the text with "/" and "\" as "_").
PastasNFe PastasNFeDaEmpresa(const std::string& raiz, const std::string& cnpjArmazenado);
// Gives the component the folders (events also as the general save folder),
// files separated by year and events saved, and creates the folders.
void AplicarPastasNFe(TOrviNFe& nfe, const PastasNFe& pastas);
// The authorised XML "<key>-nfe.xml" in the year folder `ano` of the
// authorised folder, else in the year before (a note is saved in the year of
// its issue or of its sending); "" when in neither, with the path tried last
// in `tentado`.
std::string XmlAutorizadaNFe(const std::string& pastaAutorizadas, int ano, const std::string& chave,
                             std::string* tentado = nullptr);

}  // namespace fiscal::nfe
