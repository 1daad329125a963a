#pragma once
// Tdm, the kitchen monitor's data module: ConfigCopa_Cozinha.ini, the
// connection, the print location this screen serves, and the helpers every
// window uses (screen scaling of a 1024 x 768 design, the stretched
// background picture, table numbers without leading zeros).
#include <platform/db/database.h>

#include <memory>
#include <string>
#include <string_view>

class QImage;

namespace platform::ui {
class Form;
}

namespace kitchen {

inline constexpr const char* kArquivoConfig = "ConfigCopa_Cozinha.ini";
inline constexpr const char* kNaoEncontrado = "NAO_ENCONTRADO";
inline constexpr const char* kLocalNaoCadastrado = "Local de impressão não cadastrado. O sistema será fechado";

// A picture held in memory (the background stretched to the screen).
class ImagemCozinha {
public:
    ImagemCozinha();
    ~ImagemCozinha();
    bool Vazia() const;
    int Largura() const;
    int Altura() const;
    // Writes it (PNG or JPEG by the name) for a picture control; false on failure.
    bool Salva(const std::string& arquivo) const;
    QImage& Imagem() { return *img_; }

private:
    std::unique_ptr<QImage> img_;
};

class Tdm {
public:
    // `pasta`: the program's folder, where the INI file lives.
    explicit Tdm(std::string pasta);
    ~Tdm();  // DataModuleDestroy
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // Reads ConfigCopa_Cozinha.ini and writes every key back, so a first
    // start leaves the complete file.
    void CarregaConfig();
    // The start of the module: settings, connection (its error propagates),
    // screen factors, background path and the print location's name.
    void DataModuleCreate();
    void DataModuleDestroy();
    // DESCRICAO of location iLocalImpressao of company iEmp, or "NAO_ENCONTRADO".
    std::string NomeDoLocal();
    // Adapts a form designed for 1024 x 768 to the screen (LarguraTela x AlturaTela).
    void ScaleForm(platform::ui::Form& form, bool TelaInteira) const;
    void CriaImg();
    void DestroyImg();
    // Loads a picture file and stores into `picture` a copy stretched by
    // PW/PH; false (picture untouched) when the file is no picture.
    bool CarregaImagem2(const std::string& arquivo, ImagemCozinha& picture) const;
    static std::string TiraZeros(std::string_view texto);
    // Sets the screen the factors are taken from: PW and PH follow.
    void DefineTela(int largura, int altura);

    const std::string& Pasta() const { return pasta_; }
    // The connection's database name made of Servidor and BaseDados.
    std::string NomeConexao() const;

    platform::db::Database Conec;

    std::string BaseDados = "C:\\Mirvanel\\Database\\Banco.gdb";
    std::string Servidor = "localhost";
    int iEmp = 1;
    int iLocalImpressao = 1;
    std::string sLocalImpressao;
    bool Copa = true;
    bool Cozinha = true;
    std::string Impressora = "Default";
    int ModoImpressao = 0;
    bool ImprimirPedidos = true;
    bool IniciarMinimizado = false;
    bool VisualizarImpressao = true;
    bool MensagemConfirmacao = false;
    int iLimiteQtdePedido = 0;
    int iTempoLimitePedido = 0;
    std::string Layout = "Padrao";
    std::string FundoCopa;
    std::unique_ptr<ImagemCozinha> ImgTemp;
    double PW = 100, PH = 100;
    int LarguraTela = 1024, AlturaTela = 768;
    bool TipoMesa = false;

private:
    std::string pasta_;
};

}  // namespace kitchen
