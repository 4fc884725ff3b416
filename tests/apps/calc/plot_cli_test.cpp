// lcfilter-calc --plot through its real binary over the shipped catalogues, as
// on a server without a display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"
#include "svg_reading.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;

// No display, and a platform named that would need one: the program must
// neither use nor need it.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      ::unsetenv(name);
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  ~NoDisplay() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PlotCli : public testing::Test {
 protected:
  static RunResult Calc(std::vector<std::string> args) {
    args.insert(args.begin(), {"--catalogs", LCF_CATALOGS});
    return RunProgram(LCF_CALC, args);
  }

  TempDir temp_;
  const std::string root_ = temp_.folder();
  NoDisplay no_display_;
};

QByteArray ReadFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PlotCli, ThreePicturesBesideAnUnchangedReport) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* frequency_axis;
  };
  const Case cases[] = {{"mains", {"--mode", "mains", "--check"}, "Частота, Гц"},
                        {"converter, JSON", {"--mode", "converter", "--json"}, "Частота, кГц"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder two levels below one that exists.
    const std::string folder = root_ + "/" + c.name + "/plots";
    std::vector<std::string> with_plot = c.args;
    with_plot.insert(with_plot.end(), {"--plot", folder});
    const RunResult plain = Calc(c.args);
    const RunResult plotted = Calc(with_plot);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plotted.status, 0) << plotted.err;
    EXPECT_EQ(plotted.out, plain.out);
    EXPECT_EQ(plotted.err, plain.err);  // the checks' warning at most: the plots add no message

    struct Picture {
      const char* file;
      QStringList texts;
    };
    const Picture pictures[] = {
        {"response.svg", {"Частотная характеристика фильтра", QString::fromUtf8(c.frequency_axis), "Передача, дБ"}},
        {"waveform.svg", {"Напряжение на нагрузке", "Напряжение, В"}},
        {"trials.svg", {"Масса фильтра при пробах индуктивности", "Масса, г"}},
    };
    for (const Picture& p : pictures) {
      SCOPED_TRACE(p.file);
      const SvgDocument doc = ReadSvg(ReadFile(folder + "/" + p.file));
      ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
      EXPECT_EQ(doc.title, p.texts.first());
      for (const QString& text : p.texts) EXPECT_TRUE(doc.texts.contains(text)) << text.toStdString();
      EXPECT_EQ(Elided(doc.texts), QStringList());
    }
    // Nothing else left behind: no temporary files of the atomic saves.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
  }
}

// With --pareto the optimal design's front joins the pictures; without it,
// the optimal design has the three of every design.
TEST_F(PlotCli, ParetoPictureWithTheFront) {
  const std::vector<std::string> entries = {"--mode", "mains", "--pulses", "2", "--voltage", "24", "--current", "5",
                                            "--optimal"};
  std::vector<std::string> pareto = entries;
  pareto.insert(pareto.end(), {"--pareto", "--plot", root_ + "/front"});
  const RunResult r = Calc(pareto);
  ASSERT_EQ(r.status, 0) << r.err;
  const SvgDocument doc = ReadSvg(ReadFile(root_ + "/front/pareto.svg"));
  ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
  EXPECT_EQ(doc.title, QStringLiteral("Фронт Парето: масса и потери"));
  for (const char* text : {"Масса, г", "Потери, Вт", "Фронт Парето"})
    EXPECT_TRUE(doc.texts.contains(QString::fromUtf8(text))) << text;
  // One mark for the chosen design, named with its mass and loss.
  const QStringList chosen = doc.texts.filter(QStringLiteral("Выбранная конструкция: "));
  ASSERT_EQ(chosen.size(), 1) << doc.texts.join(u'|').toStdString();
  EXPECT_TRUE(chosen[0].endsWith(QStringLiteral(" Вт"))) << chosen[0].toStdString();
  EXPECT_EQ(Elided(doc.texts), QStringList());
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/front"), fs::directory_iterator()), 4);

  std::vector<std::string> plain = entries;
  plain.insert(plain.end(), {"--plot", root_ + "/plain"});
  ASSERT_EQ(Calc(plain).status, 0);
  EXPECT_FALSE(fs::exists(root_ + "/plain/pareto.svg"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/plain"), fs::directory_iterator()), 3);
}

TEST_F(PlotCli, AFailureNamesWhatAndPrintsNoReport) {
  std::ofstream(root_ + "/file") << "a file, not a folder";
  fs::create_directories(root_ + "/taken/response.svg");  // a folder where a picture goes
  struct Case {
    const char* name;
    std::string folder;
    std::string message;  // the line begins with it; the system's reason may follow
  };
  const Case cases[] = {
      {"folder under a file", root_ + "/file/plots", "Cannot create folder " + root_ + "/file/plots"},
      {"picture's name taken", root_ + "/taken", "Cannot create file " + root_ + "/taken/response.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = Calc({"--mode", "mains", "--plot", c.folder});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(fs::exists(root_ + "/taken/waveform.svg"));
}

}  // namespace
}  // namespace lcf::test
