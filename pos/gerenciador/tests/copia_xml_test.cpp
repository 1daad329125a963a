// The synchronisation of issued XML files over a temporary folder tree.
#include "pos/gerenciador/copia_xml.h"

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pos::gerenciador {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, since opening a stream does not create them. An existing
// file is replaced, and the temporary stream closes at the end of its statement, so the text is on
// disk before the next step reads the tree.
void Arquivo(const std::string& caminho, const std::string& texto = "<xml/>") {
    fs::create_directories(fs::path(caminho).parent_path());
    std::ofstream(caminho) << texto;
}

TEST(CopiaXML, SeteRegrasSemSobrescreverESegundaVezZero) {
    platform::sys::TempFolder pasta{"pos-copia-xml"};
    const std::string cnpj = "11222333000181";
    // The digits after 352612 are the company's CNPJ, so names built on this key carry it, while
    // 99888777000166 below is another company's number.
    const std::string chave = "3526121122233300018165001000000007100000007";
    const std::string raiz = pasta.Path() + "XML/" + cnpj + "/";
    Arquivo(raiz + "A/" + chave + "-nfe.xml");                             // authorised
    // The extra 1 keeps this name apart from the file already at the station; its copy shows that
    // the search under A reaches XMLGeral although the list leaves that folder out.
    Arquivo(raiz + "A/XMLGeral/" + chave + "1-nfe.xml");                   // below an excluded folder
    Arquivo(raiz + "B/" + chave + "-NFEDFE.XML");                          // events (any case)
    Arquivo(raiz + "B/" + chave + "-sit.xml");                             // events
    Arquivo(raiz + "B/110111" + chave + "01-procEventoNFe.xml");           // events
    Arquivo(raiz + "C/" + chave + "-inu.xml");                             // voided
    Arquivo(raiz + "C/" + chave + "-procInutNFe.xml");                     // voided
    Arquivo(raiz + "Envio Retorno/00100007/20261219_101010.xml");          // sent and returned
    Arquivo(raiz + "D/leiame.txt");                                        // not XML
    // Another company's files, in a folder the operator adds: only the sent-and-returned rule applies.
    const std::string outra = pasta.Path() + "outra/";
    Arquivo(outra + "envioretorno/00100008/99888777000166-nfe.xml");       // the station's spelling
    Arquivo(outra + "E/99888777000166-nfe.xml");
    const std::string alvo = pasta.Path() + "estacao/";
    TCopiaXML c;
    c.CnpjNum = cnpj;
    c.Autorizadas = alvo + "Autorizadas/";
    c.Eventos = alvo + "Eventos/";
    c.Inutilizadas = alvo + "Inutilizadas/";
    c.EnvioRetorno = alvo + "EnvioRetorno/";
    // Just the four target roots exist beforehand; 00100007 and 00100008 under EnvioRetorno have
    // to be made by the copy.
    for (const std::string& d : {c.Autorizadas, c.Eventos, c.Inutilizadas, c.EnvioRetorno}) fs::create_directories(d);
    // An authorised file already at the station is kept as it is.
    Arquivo(c.Autorizadas + chave + "-nfe.xml", "<mantido/>");

    c.FormShow(pasta.Path());
    std::vector<std::string> nomes;
    // The length of raiz is cut from each path, so the listed paths must begin with the root
    // exactly as it is spelled here.
    for (const auto& p : c.CheckListBox1) nomes.push_back(p.caminho.substr(raiz.size()));
    EXPECT_EQ(nomes, (std::vector<std::string>{"A", "B", "C", "D", "Envio Retorno", "Envio Retorno/00100007"}));
    c.CarregarPastas(outra, 0);
    // The six folders above plus envioretorno, envioretorno/00100008 and E: adding a path appends
    // to the list.
    ASSERT_EQ(c.CheckListBox1.size(), 9u);

    // One file from XMLGeral, three events, two voided and two sent and returned make 8. Folder
    // 00100007 is listed itself and also lies below a listed parent, yet its file counts once.
    EXPECT_EQ(c.Copiar(), "Cópia concluída! 8 arquivos XML copiados.");
    const auto existe = [](const std::string& p) { return fs::exists(p); };
    EXPECT_TRUE(existe(c.Autorizadas + chave + "1-nfe.xml"));
    EXPECT_TRUE(existe(c.Eventos + chave + "-NFEDFE.XML"));
    EXPECT_TRUE(existe(c.Eventos + chave + "-sit.xml"));
    EXPECT_TRUE(existe(c.Eventos + "110111" + chave + "01-procEventoNFe.xml"));
    EXPECT_TRUE(existe(c.Inutilizadas + chave + "-inu.xml"));
    EXPECT_TRUE(existe(c.Inutilizadas + chave + "-procInutNFe.xml"));
    EXPECT_TRUE(existe(c.EnvioRetorno + "00100007/20261219_101010.xml"));
    EXPECT_TRUE(existe(c.EnvioRetorno + "00100008/99888777000166-nfe.xml"));
    EXPECT_FALSE(existe(c.Autorizadas + "99888777000166-nfe.xml"));
    std::ifstream mantido(c.Autorizadas + chave + "-nfe.xml");
    std::string texto;
    std::getline(mantido, texto);
    EXPECT_EQ(texto, "<mantido/>");
    // Every listed level searched again: the progress counts each visit.
    EXPECT_GT(c.Maximo, 10);
    EXPECT_EQ(c.Posicao, c.Maximo);

    // The sources are unchanged and their targets now exist, so a repeated run finds nothing to
    // copy.
    EXPECT_EQ(c.Copiar(), "Cópia concluída! 0 arquivos XML copiados.");

    c.LimparCaminhos();
    EXPECT_TRUE(c.CheckListBox1.empty());
    // An empty list is not an error: the run ends with the usual message and a zero count.
    EXPECT_EQ(c.Copiar(), "Cópia concluída! 0 arquivos XML copiados.");
}

TEST(CopiaXML, AdicionarCaminhoListaTudoEPastaSemSubpastas) {
    platform::sys::TempFolder pasta{"pos-copia-xml2"};
    TCopiaXML c;
    c.CnpjNum = "11222333000181";
    fs::create_directories(pasta.Path() + "XML/11222333000181");
    c.FormShow(pasta.Path());
    // The company's folder exists but has no subfolders; it is not listed as an entry itself.
    EXPECT_TRUE(c.CheckListBox1.empty());
    EXPECT_EQ(c.Copiar(), "Cópia concluída! 0 arquivos XML copiados.");
    fs::create_directories(pasta.Path() + "outra/XMLGeral/x");
    c.CarregarPastas(pasta.Path() + "outra", 0);  // the operator's addition keeps every name
    ASSERT_EQ(c.CheckListBox1.size(), 2u);
    // The root was given without a trailing separator this time. The stored path must not end in
    // one either, or filename() would be empty.
    EXPECT_EQ(fs::path(c.CheckListBox1[0].caminho).filename(), "XMLGeral");
}

}  // namespace
}  // namespace pos::gerenciador
