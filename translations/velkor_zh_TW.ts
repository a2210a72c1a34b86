<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CBorcastFindIp</name>
    <message>
        <source>没有在本电脑发现网卡设备。</source>
        <translation type="unfinished">沒有在本電腦發現網絡卡裝置。</translation>
    </message>
    <message>
        <source>建立通信失败（1）。</source>
        <translation type="unfinished">建立通訊失敗（1）。</translation>
    </message>
    <message>
        <source>建立通信失败（2）。</source>
        <translation type="unfinished">建立通訊失敗（2）。</translation>
    </message>
    <message>
        <source>可以找到设备，但没有响应主机的询问。</source>
        <translation type="unfinished">可以找到裝置，但沒有響應主機的詢問。</translation>
    </message>
    <message>
        <source>设备返回了不可识别的认证。</source>
        <translation type="unfinished">裝置返回了不可識別的認證。</translation>
    </message>
</context>
<context>
    <name>CDlgAbout</name>
    <message>
        <source>软件信息</source>
        <translation type="unfinished">軟體資訊</translation>
    </message>
    <message>
        <source>Velkor Nav：无线U盘管理客户端。添加设备，浏览、上传和下载文件，查看设备属性，更新设备固件，同步文件夹。</source>
        <translation type="unfinished">Velkor Nav：無線隨身碟管理客戶端。新增裝置，瀏覽、上傳和下載檔案，檢視裝置屬性，更新裝置韌體，同步資料夾。</translation>
    </message>
    <message>
        <source>鸣谢</source>
        <translation>鳴謝</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;感谢广大用户！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;感謝廣大使用者！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>连接一切，一切互联。</source>
        <translation type="unfinished">連線一切，一切互聯。</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>关于..</source>
        <translation>關於..</translation>
    </message>
</context>
<context>
    <name>CDlgFav</name>
    <message>
        <source>添加快捷方式</source>
        <translation type="unfinished">新增快捷方式</translation>
    </message>
    <message>
        <source>路径：</source>
        <translation>路徑：</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>名字：</translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished">新增</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgFileInfo</name>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>CDlgNewFolder</name>
    <message>
        <source>新建一个文件夹</source>
        <translation type="unfinished">新建一個資料夾</translation>
    </message>
    <message>
        <source>文件夹名字：</source>
        <translation type="unfinished">資料夾名字：</translation>
    </message>
    <message>
        <source>日期命名</source>
        <translation>日期命名</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgRename</name>
    <message>
        <source>重命名</source>
        <translation type="unfinished">重新命名</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>名字：</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CFileShow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;将当前的路径添加为快捷方式&lt;/p&gt;&lt;p&gt;会显示在右面&lt;span style=" font-weight:600;"&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;將當前的路徑新增為快捷方式&lt;/p&gt;&lt;p&gt;會顯示在右面&lt;span style=" font-weight:600;"&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;添加一个文件到当前&lt;/p&gt;&lt;p&gt;文件夹内&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;新增一個檔案到當前&lt;/p&gt;&lt;p&gt;資料夾內&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一级路径&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一級路徑&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目录下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目錄下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 设备的参数。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 裝置的引數。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 裝置。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;强制&lt;/span&gt;重启Velkor Nav设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;強制&lt;/span&gt;重啟Velkor Nav裝置。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>欢迎使用。</source>
        <translation>歡迎使用。</translation>
    </message>
    <message>
        <source>DNC U盘加工时 可传输新程序</source>
        <translation type="unfinished">DNC 隨身碟加工時 可傳輸新程式</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>下载，然后打开目录</source>
        <translation type="unfinished">下載，然後開啟目錄</translation>
    </message>
    <message>
        <source>粘贴到此处</source>
        <translation type="unfinished">貼上到此處</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished">重新命名</translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation type="unfinished">新建資料夾</translation>
    </message>
    <message>
        <source>此文件属性</source>
        <translation type="unfinished">此檔案屬性</translation>
    </message>
    <message>
        <source>这个设备的属性</source>
        <translation type="unfinished">這個裝置的屬性</translation>
    </message>
    <message>
        <source>打开下载目录</source>
        <translation type="unfinished">開啟下載目錄</translation>
    </message>
    <message>
        <source>返回上一级</source>
        <translation>返回上一級</translation>
    </message>
    <message>
        <source>上传一个文件</source>
        <translation type="unfinished">上傳一個檔案</translation>
    </message>
    <message>
        <source>创建当前位置快捷方式</source>
        <translation type="unfinished">建立當前位置快捷方式</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>主頁</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished">重新整理</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished">檔名</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>降序</translation>
    </message>
</context>
<context>
    <name>CLeftDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation type="unfinished">裝置列表</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished">重新整理</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>按设备名字</source>
        <translation type="unfinished">按裝置名字</translation>
    </message>
    <message>
        <source>按添加时日期</source>
        <translation type="unfinished">按新增時日期</translation>
    </message>
    <message>
        <source>隐藏U码或IP</source>
        <translation>隱藏U碼或IP</translation>
    </message>
    <message>
        <source>设备显示</source>
        <translation type="unfinished">裝置顯示</translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished">裝置</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>无线设备(%1台)</source>
        <translation type="unfinished">無線裝置(%1臺)</translation>
    </message>
    <message>
        <source>快捷方式(%1条)</source>
        <translation>快捷方式(%1條)</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished">重新命名</translation>
    </message>
    <message>
        <source>删除快捷方式</source>
        <translation>刪除快捷方式</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>屬性</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>格式化CF卡</source>
        <translation>格式化CF卡</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>设备重命名</source>
        <translation type="unfinished">裝置重新命名</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation type="unfinished">裝置重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定要删除设备吗？
其对应的所有快捷方式也会被删除。</source>
        <translation type="unfinished">確定要刪除裝置嗎？
其對應的所有快捷方式也會被刪除。</translation>
    </message>
    <message>
        <source>设备选择错误。</source>
        <translation type="unfinished">裝置選擇錯誤。</translation>
    </message>
    <message>
        <source>快捷方式重命名</source>
        <translation type="unfinished">快捷方式重新命名</translation>
    </message>
    <message>
        <source>快捷方式重命名失败，请重试。</source>
        <translation type="unfinished">快捷方式重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>刪除失敗，請重試。</translation>
    </message>
</context>
<context>
    <name>CUdiskType</name>
    <message>
        <source>普通无线U盘</source>
        <translation type="unfinished">普通無線隨身碟</translation>
    </message>
    <message>
        <source>便携无线U盘</source>
        <translation type="unfinished">便攜無線隨身碟</translation>
    </message>
    <message>
        <source>RS232网络文件服务器</source>
        <translation type="unfinished">RS232網路檔案伺服器</translation>
    </message>
    <message>
        <source>专业版无线U盘</source>
        <translation type="unfinished">專業版無線隨身碟</translation>
    </message>
    <message>
        <source>无线CF卡(2G版本)</source>
        <translation>無線CF卡(2G版本)</translation>
    </message>
    <message>
        <source>特种无线U盘</source>
        <translation type="unfinished">特種無線隨身碟</translation>
    </message>
    <message>
        <source>特种无线U盘1</source>
        <translation type="unfinished">特種無線隨身碟1</translation>
    </message>
    <message>
        <source>特种无线U盘2</source>
        <translation type="unfinished">特種無線隨身碟2</translation>
    </message>
    <message>
        <source>未知的设备</source>
        <translation type="unfinished">未知的裝置</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velkor Nav v0.9d</source>
        <translation>Velkor Nav v0.9d</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>清空设备列表</source>
        <translation type="unfinished">清空裝置列表</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>幫助(&amp;H)</translation>
    </message>
    <message>
        <source>快捷工具栏</source>
        <translation>快捷工具欄</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation type="unfinished">新增裝置</translation>
    </message>
    <message>
        <source>设备组网</source>
        <translation type="unfinished">裝置組網</translation>
    </message>
    <message>
        <source>升级最新软件</source>
        <translation type="unfinished">升級最新軟體</translation>
    </message>
    <message>
        <source>设备与快捷方式</source>
        <translation type="unfinished">裝置與快捷方式</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Splitter</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定要删除 *所有* 设备与快捷方式吗？</source>
        <translation type="unfinished">確定要刪除 *所有* 裝置與快捷方式嗎？</translation>
    </message>
    <message>
        <source>确定要清空所有快捷方式吗？</source>
        <translation>確定要清空所有快捷方式嗎？</translation>
    </message>
</context>
<context>
    <name>QBroDlg</name>
    <message>
        <source>同步测试</source>
        <translation>同步測試</translation>
    </message>
    <message>
        <source>当前固定IP设备</source>
        <translation type="unfinished">當前固定IP裝置</translation>
    </message>
    <message>
        <source>设置监视目录</source>
        <translation type="unfinished">設定監視目錄</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>清除操作记录</source>
        <translation>清除操作記錄</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
</context>
</TS>