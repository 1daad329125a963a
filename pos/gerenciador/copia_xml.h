#pragma once
// TfCopiaXML without its window: the folders to look in and the copy of the
// issued XML files into the station's NFC-e folders by their seven rules.
#include <functional>
#include <string>
#include <vector>

namespace pos::gerenciador {

class TCopiaXML {
public:
    struct Pasta {
        std::string caminho;
        bool marcada = true;
    };
    // The station's folders (targets) and the company's CNPJ digits.
    std::string Autorizadas, Eventos, Inutilizadas, EnvioRetorno, CnpjNum;

    std::vector<Pasta> CheckListBox1;
    // Adds what lies below `pasta`, depth first; mode 1 leaves out
    // "XMLGeral" and "XMLEnvio" at any depth.
    void CarregarPastas(const std::string& pasta, int modo);
    // On show: the program's XML folder of the company (mode 1).
    void FormShow(const std::string& pastaPrograma);
    void LimparCaminhos() { CheckListBox1.clear(); }
    // The copy; the final text ("Cópia concluída! n arquivos XML copiados.").
    std::string Copiar();

    int Copiados = 0, Maximo = 0, Posicao = 0;
    std::function<void()> Progresso;
    // A failure of the first rule is shown and the run goes on.
    std::function<void(const std::string&)> Mensagem;

private:
    bool CopiaSeNaoExiste(const std::string& origem, const std::string& alvo);
};

}  // namespace pos::gerenciador
